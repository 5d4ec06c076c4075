#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Rigidbody;
}

namespace tumble {

class RagdollBody;
class Ragdoll;
class TorsoAction;
class LegAction;
class HandAction;
struct BodyEntity;

/// The limb drive runner on a body's ball root (the player's or a bot's): owns the torso, leg and
/// hand drives and runs them once per physics step for the body, plus the two torque rules all
/// three pose the segments with. The drives only push; the ragdoll stays fully simulated.
///
/// Owned by its object; the body keeps a handle. The drives are plain objects owned here.
class BodyMotion : public engine::Component {
public:
    BodyMotion();
    ~BodyMotion() override;

    engine::Handle<RagdollBody> human;  ///< the body of either kind on the same object
    engine::Handle<Ragdoll> ragdoll;
    int grabLayers = 0;  ///< layer mask the hands may target
    std::unique_ptr<TorsoAction> torso;
    std::unique_ptr<LegAction> legs;
    std::unique_ptr<HandAction> hands;
    /// While false no drive runs and the limbs go slack; the body's own state machine goes on.
    bool isGo = true;

    /// Makes the drives once: a second call (a tower copy re-initialised) keeps the first ones.
    void Initialize();
    /// Hands first (they decide where the arms pull), then the torso, whose balancing force the
    /// legs pass on to the ball and feet.
    void OnPhysicsStep();

    /// Turns the segment so that its world direction `alignmentVector` points along
    /// `targetVector`, judging by where its current spin will have carried it 0.1 s from now.
    /// Force-mode torque, at most maxTorque long.
    static void AlignToVector(engine::Rigidbody& body, const engine::Vector3& alignmentVector,
                              const engine::Vector3& targetVector, float spring, float maxTorque);
    static void AlignToVector(engine::Rigidbody& body, const engine::Vector3& alignmentVector,
                              const engine::Vector3& targetVector, float spring);
    static void AlignToVector(const BodyEntity& part, const engine::Vector3& alignmentVector,
                              const engine::Vector3& targetVector, float spring);
    /// Damped spring towards a rotation, as an acceleration (independent of the segment's mass).
    static void AlignLook(const BodyEntity& segment, const engine::Quaternion& targetRotation,
                          float accelerationSpring, float damping);
    /// The torque AlignLook applies, without applying it (the turn is wrapped into -180..180).
    static engine::Vector3 LookTorque(const engine::Quaternion& current, const engine::Quaternion& target,
                                      const engine::Vector3& angularVelocity, float accelerationSpring,
                                      float damping);

protected:
    /// Makes the torso, leg and hand drives, in that order, for the body found by Initialize;
    /// each kind's motion makes its own kind of drive.
    virtual void CreateDrives(RagdollBody& body, Ragdoll& ragdoll);
};

}  // namespace tumble
