/*
 * Collider state is kept here, while the physics layer works from impl_ and is told of changes.
 * Enabling registers a collider and disabling or destroying unregisters it; in between, the shape
 * setters store a value and then call ShapeChanged, which passes the news on. Materials take
 * another path: they are stored without that notice and resolved by EffectiveMaterial, where the
 * collider's own copy wins over the shared one and the default comes last.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

using namespace physics_detail;

const PhysicMaterial& PhysicMaterial::Default() {
    static const PhysicMaterial material{"Default"};
    return material;
}

namespace {
// The rank decides which mode wins when two colliders disagree, and is independent of the enum's
// own numbering.
int Priority(PhysicMaterialCombine m) {
    switch (m) {
        case PhysicMaterialCombine::Average: return 0;
        case PhysicMaterialCombine::Minimum: return 1;
        case PhysicMaterialCombine::Multiply: return 2;
        case PhysicMaterialCombine::Maximum: return 3;
    }
    return 0;
}
}  // namespace

// The higher-ranked mode applies to both values, so the order of the pair doesn't matter. Average
// meeting Multiply uses Multiply: 0.2 and 0.6 give 0.12, not 0.4.
float PhysicMaterial::Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb) {
    const PhysicMaterialCombine mode = Priority(ma) >= Priority(mb) ? ma : mb;
    switch (mode) {
        case PhysicMaterialCombine::Average: return (a + b) * 0.5f;
        case PhysicMaterialCombine::Minimum: return std::min(a, b);
        case PhysicMaterialCombine::Multiply: return a * b;
        case PhysicMaterialCombine::Maximum: return std::max(a, b);
    }
    return (a + b) * 0.5f;
}

Collider::Collider(Kind kind) : kind_(kind), impl_(std::make_unique<ColliderImpl>()) { impl_->owner = this; }

Collider::~Collider() {
    // A collider may be destroyed while still registered; both calls need impl_, so they run
    // before the members are freed.
    if (impl_->registered) UnregisterCollider(*this);
    ForgetIgnoredPartners(*impl_);
}

void Collider::OnEnable() { RegisterCollider(*this); }
void Collider::OnDisable() { UnregisterCollider(*this); }
void Collider::OnDestroy() { UnregisterCollider(*this); }

void Collider::ShapeChanged() { ColliderChanged(*this); }

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again returns early and spares the physics layer a needless change.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& c) {
    // NaN or infinite input is dropped whole and the old centre stays, as in the other setters
    // that take lengths or vectors.
    if (!Finite(c)) return;
    center_ = c;
    ShapeChanged();
}

Bounds Collider::bounds() const { return ColliderBounds(*impl_); }

Rigidbody* Collider::attachedRigidbody() const { return impl_->body ? impl_->body->owner : nullptr; }

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> material) {
    sharedMaterial_ = std::move(material);
    // The own copy has to go, or EffectiveMaterial would keep preferring it to the new shared one.
    ownMaterial_.reset();
}

// The first call makes a private copy, so edits through the result affect this collider alone.
// From then on, changes to the shared material no longer reach it.
std::shared_ptr<PhysicMaterial> Collider::material() {
    if (!ownMaterial_) {
        ownMaterial_ = std::make_shared<PhysicMaterial>(sharedMaterial_ ? *sharedMaterial_ : PhysicMaterial::Default());
        ownMaterial_->name += " (Instance)";
    }
    return ownMaterial_;
}

void Collider::SetMaterial(const PhysicMaterial& material) { ownMaterial_ = std::make_shared<PhysicMaterial>(material); }

const PhysicMaterial& Collider::EffectiveMaterial() const {
    if (ownMaterial_) return *ownMaterial_;
    return sharedMaterial_ ? *sharedMaterial_ : PhysicMaterial::Default();
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const { return ClosestPointOn(*impl_, worldPoint); }

bool Collider::ContainsPoint(const Vector3& worldPoint) const {
    // An unregistered collider contains nothing. The finite test comes before the conversion, so
    // bad coordinates don't get as far as the shape test.
    return impl_->registered && Finite(worldPoint) && ShapeContains(*impl_, ToBt(worldPoint));
}

void SphereCollider::SetRadius(float r) {
    if (!std::isfinite(r)) return;
    // A negative radius becomes 0 rather than being refused: -2 is stored as 0.
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    if (!Finite(size)) return;
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float r) {
    if (!std::isfinite(r)) return;
    radius_ = std::max(0.0f, r);
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float h) {
    if (!std::isfinite(h)) return;
    height_ = std::max(0.0f, h);
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Out-of-range axes go to the nearest valid one: -1 becomes 0 (x) and 5 becomes 2 (z).
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void MeshCollider::SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh) {
    // The mesh is shared, not copied, so this collider helps keep it alive; null is stored like
    // any other value.
    mesh_ = std::move(mesh);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    convex_ = convex;
    ShapeChanged();
}

}  // namespace engine
