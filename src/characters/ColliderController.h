#pragma once
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace tumble {

class IBody;
class Ragdoll;

/// One per character, on its ball root: this physics step's ground contacts (what the body
/// stands on, how fast it moves, where to push back) and the objects its hands hold.
///
/// Owned by the ball root; others keep a Handle. The class-wide tables hold handles only and are
/// emptied by ResetStatics.
class ColliderController : public engine::Component {
public:
    engine::Handle<IBody> human;  ///< the player body on this object; empty on a bot
    /// One entry per current grab of the body's sensors; duplicates allowed.
    std::vector<engine::Handle<engine::Object>> grabbedObjects;
    /// Where an object was when the first body took hold of it.
    static std::vector<std::pair<engine::Handle<engine::Object>, engine::Vector3>> grabStartPositions;
    /// Every enabled controller, player's and bots', in order of enabling.
    static std::vector<engine::Handle<ColliderController>> all;
    std::vector<engine::Handle<engine::Object>> groundObjects;  ///< this step's, each once
    std::vector<engine::Handle<engine::Rigidbody>> groundRigids;  ///< parallel to groundObjects
    std::vector<engine::Handle<engine::Object>> removedObjects;   ///< last step's ground
    float surfaceAngle = 0.0f;

    bool hasGrabbed() const;
    bool onGround() const { return !groundObjects.empty(); }
    /// Per axis, the largest-magnitude velocity component among the ground rigid bodies.
    engine::Vector3 groudSpeed() const;

    void OnEnable() override;
    void OnDisable() override;

    void ObjectEnter(engine::Object& ground);
    /// Ends this step's ground bookkeeping; the body calls it last in its physics step.
    void PostPhysicsStep();
    void GroundReset();
    void ObjectGrabbed(engine::Object* object);
    void ObjectReleased(const engine::Handle<engine::Object>& object);
    void GrabReset();
    bool IsGrabbed(const engine::Object* item) const;
    bool IsStanding(const engine::Object* item) const;
    /// Pushes back on the ground rigid bodies at a world point, each share clamped.
    void DistributeForce(const engine::Vector3& force, const engine::Vector3& point);
    /// Splits a force over the held objects' rigid bodies.
    void DistributeForce(const engine::Vector3& force);
    /// Every body's hands let go of item (or anything under it) and stay blocked for delay s.
    static void Release(const engine::Object* item, float delay);
    void ReportSurfaceAngle(float angle) { surfaceAngle = angle < surfaceAngle ? angle : surfaceAngle; }

    /// Empties the class-wide tables (tests, fresh process state).
    static void ResetStatics();

private:
    /// After an object stopped being held by this controller: forget its start position and its
    /// body's grabber once nobody holds it any more.
    static void EndCarry(const engine::Handle<engine::Object>& object);
    static bool AnyHolds(const engine::Object* item);
    Ragdoll* OwnRagdoll() const;
};

}  // namespace tumble
