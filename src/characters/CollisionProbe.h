#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Collider;
class Collision;
class ConfigurableJoint;
class Object;
class Rigidbody;
struct PhysicMaterial;
}  // namespace engine

namespace tumble {

class ColliderController;
class IBody;

/// The contact sensor on every ragdoll segment and on every character's ball. It reports walkable
/// ground to the body's ColliderController, and while its `grab` switch is on it locks itself to
/// what it touches (or to a chosen collider) with a rigid joint.
///
/// Owned by its segment object; others keep a Handle<CollisionProbe>. Grab joints are components
/// on the sensor's own object and end with it.
class CollisionProbe : public engine::Component {
public:
    static constexpr float JOINT_BREAK_FORCE = 20000.0f;  ///< unused; grabs break at kGrabBreak
    static constexpr float kGrabBreak = 100000.0f;        ///< N and N·m

    engine::Handle<CollisionProbe> otherSide;  ///< on each hand: the other hand
    bool forwardCollisionAudio = true;
    engine::Handle<ColliderController> grabManager;
    engine::Handle<ColliderController> groundManager;
    float handToHandClimb = 0.2f;  ///< m
    float knockdown = 0.0f;
    bool groundCheck = false;
    bool grab = false;
    engine::Vector3 grabPosition{0.0f};    ///< world
    engine::Vector3 targetPosition{0.0f};  ///< world
    float grabPrecision = 0.1f;
    engine::Handle<engine::Collider> grabFilter;
    bool onGround = false;  ///< set on the first ground found; never cleared
    engine::Handle<engine::Object> groundObject;
    engine::Handle<engine::ConfigurableJoint> grabJoint;
    engine::Handle<engine::Rigidbody> grabBody;
    engine::Handle<engine::Object> grabObject;

    using CollideTap = std::function<void(engine::Object& sensor, const engine::Vector3& point,
                                          const engine::PhysicMaterial* otherMaterial, const engine::Vector3& value)>;
    using ReleaseTap = std::function<void()>;
    using ContactTap = std::function<void(CollisionProbe& sensor, const engine::Collision& contact)>;
    using SensorTap = std::function<void(CollisionProbe& sensor)>;
    CollideTap onCollideTap;
    CollideTap onGrabTap;
    ReleaseTap offGrabTap;
    ContactTap onGroundTap2;
    ContactTap onStayTap2;
    SensorTap offGroundTap2;  ///< never fires

    float blockGrab = 0.0f;  ///< s; no grab starts while above 0
    engine::Handle<engine::Object> thisTransform;
    engine::Handle<engine::Rigidbody> thisBody;
    engine::Handle<IBody> human;    ///< the player body above the sensor
    engine::Handle<IBody> aiHuman;  ///< the bot body above the sensor
    engine::Vector3 entryTangentVelocityImpulse{0.0f};
    engine::Vector3 normalTangentVelocityImpulse{0.0f};
    engine::Handle<engine::Object> blockGrabTrigger;

    float groundAngle() const { return _groundAngle; }
    void setGroundAngle(float degrees) { _groundAngle = degrees; }

    void OnEnable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;
    /// Per-step routine: release when the switch is off, the grab block count-down, filtered grabs.
    void FixedUpdate() override;
    /// A grab joint that broke no longer holds anything.
    void OnJointBreak(float breakForce) override;
    void OnDisable() override;

    /// As a beginning contact, with the given check distance (the sticky ball uses 100).
    void OnMyCollisionEnter(const engine::Collision& collision, float checkDistance);
    void HandleCollision(const engine::Collision& collision, bool enter, float checkDistance);
    void GroundCheck(const engine::Collision& collision);
    void GrabCheck(engine::Object& hitObject, engine::Rigidbody* hitBody, engine::Collider& collider,
                   const engine::Collision& collision, float checkDistance);
    /// Degrees between the contact normal and the direction.
    static float GetSurfaceAngle(const engine::Vector3& normal, const engine::Vector3& direction);
    /// Lets go (when holding) and keeps grabbing blocked for at least blockTime seconds.
    void ReleaseGrab(float blockTime);
    /// True when the held object is go or lies under it.
    bool IsGrabbed(const engine::Object* go) const;
    void BlockGrab(engine::Object* trigger);
    void UnblockBlockGrab() { blockGrabTrigger.Reset(); }

    /// The body this sensor belongs to: the player's, else the bot's; nullptr when none.
    IBody* OwnerBody() const;

private:
    void FindOwners();
    void MakeGrabJoint(engine::Rigidbody* connected, bool autoAnchor, const engine::Vector3& anchor,
                       const engine::Vector3& connectedAnchor);
    bool ClimbBlocks(const engine::Vector3& point) const;
    void EndRegistration();

    float _groundAngle = 0.0f;
    /// What this sensor told its controller it holds, so the release unregisters exactly that
    /// even when the object itself is gone.
    engine::Handle<engine::Object> registered_;
    bool isRegistered_ = false;
};

}  // namespace tumble
