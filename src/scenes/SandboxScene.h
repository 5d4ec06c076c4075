#pragma once

#include "engine/Component.h"
#include "engine/Mathf.h"

namespace tumble {

class Role;

/// The development scene's name and build index (kept apart from the game's scene numbers).
inline constexpr const char* kSandboxScene = "sandbox";
inline constexpr int kSandboxIndex = 101;

/// Development scene "sandbox": the player's character drops onto a small lit floor and is
/// steered with the touch controls, the mouse on them, the keyboard or a game pad. Reached with
/// `tumble --scene sandbox`.
void BuildSandboxScene();

/// The spawner's part in a scene with one role and no match: every physics step, the stick goes
/// through the controller before the body reads it.
class LoneRoleDriver : public engine::Component {
public:
    void FixedUpdate() override;
};

/// Brings the player's character in at `at`, dropping in, with the game's camera rig following
/// it in its play view; the role, or null when a template is missing. Call it once the scene's
/// own objects are awake.
Role* SpawnLonePlayer(const engine::Vector3& at);

}  // namespace tumble
