/*
 * Keeps an object's local pose and its links to parent and children, and derives world values from
 * them on demand. Each pose write or new parent raises one counter shared by all transforms and
 * stamps the transform it touched. The remembered world matrix and rotation carry the count at
 * which they were last known to hold, so a read compares stamps before it computes anything. World
 * setters convert their argument into the parent's space and store only local values, so children
 * follow without being visited.
 */
#include "engine/Transform.h"

#include <algorithm>

#include <glm/ext/matrix_transform.hpp>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/WorldInternal.h"

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace engine {

namespace {

/// a * b as glm multiplies 4x4 matrices: column j is ((a0 * b[j].x + a1 * b[j].y) + a2 * b[j].z)
/// + a3 * b[j].w, summed in that order. Here a column's four entries go at once, each lane
/// through the same products and sums, so the bits are glm's; the compiler leaves glm's own
/// sums one entry at a time.
glm::mat4 Multiply(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE2__)
    // Matrices are stored by column, so each load takes one whole column of a. The unaligned loads
    // and stores are needed because glm::mat4 does not promise 16-byte alignment.
    const __m128 a0 = _mm_loadu_ps(&a[0][0]);
    const __m128 a1 = _mm_loadu_ps(&a[1][0]);
    const __m128 a2 = _mm_loadu_ps(&a[2][0]);
    const __m128 a3 = _mm_loadu_ps(&a[3][0]);
    glm::mat4 r;
    for (int j = 0; j < 4; ++j) {
        __m128 sum = _mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(b[j][0])), _mm_mul_ps(a1, _mm_set1_ps(b[j][1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(b[j][2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(b[j][3])));
        _mm_storeu_ps(&r[j][0], sum);
    }
    return r;
#else
    return a * b;
#endif
}

}  // namespace

Vector3 Transform::localEulerAngles() const { return Math3::EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& deg) {
    localRotation_ = Math3::Euler(deg);
    PoseChanged();
}

const glm::mat4& Transform::RebuildWorldMatrix() const {
    // Stamp 0 means never built. A matrix remembered at count 10 is stale by number once an
    // unrelated object's write makes the count 11; if no stamp up to the root exceeds 10, it is
    // kept and restamped 11, so the next read skips this walk.
    if (matrixStamp_ != 0 && UnchangedSince(matrixStamp_)) {
        matrixStamp_ = poseStamp_;
        return worldMatrix_;
    }
    // Scale acts on a point first, then rotation, then translation; another order would let the
    // scale stretch the offset from the parent.
    const glm::mat4 moved = Multiply(glm::translate(glm::mat4(1.0f), localPosition_), glm::mat4_cast(localRotation_));
    const glm::mat4 local = Multiply(moved, glm::scale(glm::mat4(1.0f), localScale_));
    worldMatrix_ = parent_ ? Multiply(parent_->WorldMatrix(), local) : local;
    matrixStamp_ = poseStamp_;
    return worldMatrix_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    PoseChanged();
}

// Expects a parent: rotation() answers for a root before coming here, and parent_ is used
// unchecked below.
Quaternion Transform::RebuildRotation() const {
    if (rotationStamp_ != 0 && UnchangedSince(rotationStamp_)) {
        rotationStamp_ = poseStamp_;
        return worldRotation_;
    }
    worldRotation_ = parent_->rotation() * localRotation_;
    rotationStamp_ = poseStamp_;
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left. Normalizing
    // stops rounding errors from building up over repeated writes.
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    PoseChanged();
}

Vector3 Transform::eulerAngles() const { return Math3::EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& deg) { SetRotation(Math3::Euler(deg)); }

// Multiplies axis by axis up to the root and ignores rotations, so under a rotated, unevenly
// scaled parent it can differ from what the world matrix does.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return Vector3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1.0f));
}

Vector3 Transform::TransformDirection(const Vector3& local) const { return rotation() * local; }
Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is only rotated, not scaled: moving by 1 covers one world unit whatever the
    // object's scale.
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDeg, bool worldSpace) {
    Quaternion q = Math3::Euler(eulerDeg);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(glm::normalize(q * rotation()));
    else
        SetLocalRotation(glm::normalize(localRotation_ * q));
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // is.
    if (Math3::SqrMagnitude(dir) < 1e-12f) return;
    SetRotation(Math3::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // The walk starts at the new parent itself, so parenting to oneself is refused too. A cycle
    // would keep every walk towards the root from ending.
    for (Transform* t = newParent; t; t = t->parent_) {
        if (t == this) {
            Log::Error("Transform", "refused to parent '" + object_.name() + "' under its own descendant");
            return;
        }
    }
    // The world pose has to be read before the links change; afterwards it would be derived from
    // the new parent.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    int oldScene = object_.sceneId();
    const bool wasActive = object_.activeInHierarchy();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = newParent;
    Object::HierarchyChanged();
    // A move under an active parent switches the subtree on without any call to its components.
    if (!wasActive && object_.activeInHierarchy()) ++detail::StartableChanges();
    // Needed even when the local pose is kept: the remembered world values of this transform and
    // its descendants came from the old parent.
    PoseChanged();
    if (parent_) {
        parent_->children_.push_back(this);
    } else {
        object_.sceneId_ = oldScene;  // a child set free stays in the scene it was in
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // World scale 6 under a parent of scale 2 becomes local scale 3. An axis on which the
        // parent's scale is 0 cannot be divided, so it takes the world scale unchanged.
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3(1.0f);
        SetLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
    }
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts among the other siblings, since this one is already taken out: A moved to 1
    // in A, B, C gives B, A, C. An index equal to the size appends.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// The large index is clamped to the end of the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Goes down one level per name and takes the first child that matches, without trying a later one
// of the same name if the rest of the path fails. Empty segments are skipped, so "a//b" finds what
// "a/b" does.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* child : current->children_) {
            if (child->object_.name() == segment) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    // Still at the start means the path held no names, which counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

// A transform counts as a child of itself, because the walk begins with it.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace engine
