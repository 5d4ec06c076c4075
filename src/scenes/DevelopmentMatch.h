#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
}

namespace tumble {

class MatchSide;
class Role;

/// The groundwork every development scene lays first: the character and bot templates, the
/// ambient light `ambient` and the sun.
void LightDevelopmentScene(const engine::Color& ambient);

/// The match stand-ins of a development scene with one player and no lobby: a match controller
/// of the development setup (no lobby records its result) in play, its stream handed to the
/// scene's drawers built so far, input allowed, the start switches (the scene makes its own
/// character, dropped at `dropPoint`), the game logic, the mobile controls and the lone role
/// driver. The controller owns `side` (the scene builder made it first, for what it built before)
/// and is set among its parts. Returns the controller's object, for the scene's own spawner.
engine::Object* BuildDevelopmentMatch(const engine::Vector3& dropPoint, const std::shared_ptr<MatchSide>& side);

/// The spawner's part in a scene with one role and no match: every physics step, the stick goes
/// through the controller before the body reads it.
class LoneRoleDriver : public engine::Component {
public:
    void FixedUpdate() override;
};

/// Brings the player's character in at `at`, dropping in, with the game's camera rig following
/// it in its play view; the role, or null when a template is missing. Call it once the scene's
/// own objects are awake. The body and its props answer to the match side of `game`, the object
/// BuildDevelopmentMatch returned; null without one.
Role* SpawnLonePlayer(const engine::Vector3& at, const engine::Object& game);

}  // namespace tumble
