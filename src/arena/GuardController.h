#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

class IBody;

/// The landing guard of one character: a flat box that follows its body 2 m below while the body
/// drops in, and settles 2 m above the floor once the floor is near. The body's falling parts
/// meet it, lose their speed and switch it off, so a drop from high up lands softly instead of
/// driving into the floor.
///
/// Owned by its own object (one per character, made at spawn); `body` is a handle.
class GuardController : public engine::Component {
public:
    /// The guard follows its body.
    bool isAlive = false;
    engine::Handle<IBody> body;

    void Update() override;
    /// Puts the guard 2 m below its body.
    void UpdatePosition();
    /// Switches the guard's box collider off.
    void CloseCollider();
    /// Arms the guard again for a new drop: following, its collider on, under its body.
    void Arm();
};

/// Registers the guard's template (made in code) with the engine's asset registry.
void RegisterGuardTemplate();

}  // namespace tumble
