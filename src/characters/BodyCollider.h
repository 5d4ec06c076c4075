#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/physics/PhysicsTypes.h"

namespace tumble {

class AbstractBodyController;
class IBody;
class Ragdoll;

/// On a body's ball: remembers when the ground last pushed the ball up (the jump timing reads
/// it) and lifts the body over kerbs and small ledges that block its walk, so a ragdoll climbs
/// steps without jumping.
/// Owned by the ball root; others keep a Handle.
class BodyCollider : public engine::Component {
public:
    /// Layers the step-up rays test (the spawner sets it).
    int collisionLayers = 0;
    engine::Handle<IBody> human;
    engine::Handle<Ragdoll> ragdoll;
    float ballRadius = 0.0f;
    std::vector<engine::Collision> collisions;
    std::vector<engine::Vector3> contacts;
    engine::Vector3 lastImpulse{0.0f};
    engine::Vector3 lastNonZeroImpulse{0.0f};
    /// Game time of the last contact that pushed the ball up while the body stood.
    float timeSinceLastNonzeroImpulse = 0.0f;
    /// The input controller whose walk direction is blocked: the body's own controller on the
    /// character root, found on demand when unset.
    engine::Handle<AbstractBodyController> controls;

    void OnEnable() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    void HandleCollision(const engine::Collision& collision);

protected:
    /// Whether both hands on a ledge ahead pull the body up too (only bodies whose hands grab).
    bool handsPullUp_ = true;

private:
    void Record(const engine::Collision& collision);
    AbstractBodyController* Controls();
};

}  // namespace tumble
