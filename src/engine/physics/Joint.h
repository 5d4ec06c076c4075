#pragma once
#include <limits>
#include <memory>

#include "engine/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct JointImpl;
}

/// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody`, or to a
/// fixed point of the world when that is empty. Anchors: `anchor` in the own object's local
/// frame, `connectedAnchor` in the connected body's object frame (world space without one).
///
/// Owned by its object; other code keeps a Handle<Joint>. Settings changed after creation take
/// effect at the next physics step (the joint is rebuilt). With autoConfigureConnectedAnchor the
/// connected anchor is set, when the joint is built, to where `anchor` lies at that moment.
/// The two connected bodies do not collide with each other unless enableCollision is set.
/// A joint whose load over a step exceeds breakForce (N) or breakTorque (N·m) breaks: it stops
/// acting at once, OnJointBreak(load) is called on its object's components and the component is
/// destroyed at the end of the frame.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const;
    void SetConnectedBody(Rigidbody* body);
    Vector3 anchor() const { return anchor_; }
    void SetAnchor(const Vector3& a);
    Vector3 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(const Vector3& a);
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    /// Primary axis of the joint frame, own object's local frame (twist axis of angular limits).
    Vector3 axis() const { return axis_; }
    void SetAxis(const Vector3& a);
    float breakForce() const { return breakForce_; }
    void SetBreakForce(float newtons);
    float breakTorque() const { return breakTorque_; }
    void SetBreakTorque(float newtonMetres);
    bool enableCollision() const { return enableCollision_; }
    void SetEnableCollision(bool on);
    /// Accepted for compatibility; the solver always runs the same way.
    bool enablePreprocessing() const { return enablePreprocessing_; }
    void SetEnablePreprocessing(bool on) { enablePreprocessing_ = on; }
    /// N and N·m the joint applied to its own body in the last step.
    Vector3 currentForce() const;
    Vector3 currentTorque() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Engine-internal state (physics world).
    physics_detail::JointImpl* impl() const { return impl_.get(); }
    /// Engine-internal: records the connected anchor worked out by autoConfigureConnectedAnchor.
    void StoreConfiguredAnchor(const Vector3& a);
    enum class Kind { Fixed, Spring, Configurable, Character };
    Kind kind() const { return kind_; }

protected:
    explicit Joint(Kind kind);
    /// Subclasses call this when a setting changes.
    void Changed();

private:
    Kind kind_;
    Handle<Rigidbody> connected_;
    Vector3 anchor_{0.0f};
    Vector3 connectedAnchor_{0.0f};
    Vector3 axis_{1.0f, 0.0f, 0.0f};
    bool autoConfigure_ = true;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool enableCollision_ = false;
    bool enablePreprocessing_ = true;
    std::unique_ptr<physics_detail::JointImpl> impl_;
};

/// Limit of a joint: `limit` in m (linear) or degrees (angular).
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;       ///< accepted; limits do not bounce
    float contactDistance = 0.0f;  ///< accepted; limits act only once reached
};

}  // namespace engine
