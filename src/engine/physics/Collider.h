#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

namespace physics_detail {
struct ColliderImpl;
}

/// Base of the collision shapes. A collider belongs to the nearest Rigidbody on its object or
/// its parents (resolved when colliders or rigidbodies are enabled); without one it is static
/// and follows its object's transform (checked at every physics step).
///
/// Owned by its object; other code keeps a Handle<Collider>. A disabled collider (or one on an
/// inactive object) collides with nothing and is seen by no query; its body stays.
/// Shapes scale with the object's lossy scale at the time the shape is built (changing a shape
/// property or the collider's scale rebuilds it).
class Collider : public Component {
public:
    enum class Kind { Sphere, Box, Capsule, Mesh };
    ~Collider() override;

    Kind kind() const { return kind_; }
    /// Triggers report overlaps (OnTrigger*) and do not push.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    /// Shape centre in the object's local frame.
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& c);
    /// World-space box around the shape (empty at the object's position while not simulated).
    Bounds bounds() const;
    /// The rigidbody this collider belongs to, or nullptr when static.
    Rigidbody* attachedRigidbody() const;

    /// The material shared with other colliders (nullptr: the default material). Changing its
    /// fields changes every collider that shares it and has no material of its own.
    std::shared_ptr<PhysicMaterial> sharedMaterial() const { return sharedMaterial_; }
    /// Sets the shared material and drops this collider's own material, so that the shared one
    /// takes effect.
    void SetSharedMaterial(std::shared_ptr<PhysicMaterial> material);
    /// This collider's own material: made on first access as a copy of the shared material (or
    /// of the default) and used by this collider alone from then on. Changing its fields changes
    /// this collider only; the shared material stays as it was.
    std::shared_ptr<PhysicMaterial> material();
    /// Gives this collider its own material, a copy of `material` (later changes to the argument
    /// do not reach the collider; change material() instead). The shared material stays.
    void SetMaterial(const PhysicMaterial& material);
    /// The material contacts use now (never null): the own material, else the shared one, else
    /// the default.
    const PhysicMaterial& EffectiveMaterial() const;

    /// Nearest point of the shape to a world point (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& worldPoint) const;
    /// True when the world point lies inside the shape (meshes: never).
    bool ContainsPoint(const Vector3& worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Engine-internal state (physics world).
    physics_detail::ColliderImpl* impl() const { return impl_.get(); }

protected:
    explicit Collider(Kind kind);
    /// Subclasses call this when a shape property changes.
    void ShapeChanged();

private:
    Kind kind_;
    bool isTrigger_ = false;
    Vector3 center_{0.0f};
    std::shared_ptr<PhysicMaterial> sharedMaterial_;
    std::shared_ptr<PhysicMaterial> ownMaterial_;  ///< null until material() or SetMaterial
    std::unique_ptr<physics_detail::ColliderImpl> impl_;
};

}  // namespace engine
