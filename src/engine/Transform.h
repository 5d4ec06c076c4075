#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Mathf.h"

namespace engine {

class Object;

/// Position, rotation and scale of an object and its place in the hierarchy.
/// Owned by its Object (one each). World values are derived from the parents; the world matrix
/// and rotation are remembered until the local pose or parent of this transform or of one above it
/// changes.
/// Rotations use the game's convention (see Math3::Euler).
class Transform {
public:
    explicit Transform(Object& owner) : object_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return object_; }

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        PoseChanged();
    }
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q;
        PoseChanged();
    }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        PoseChanged();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& deg);

    Vector3 position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }
    void SetPosition(const Vector3& p);
    Quaternion rotation() const {
        if (!parent_) return localRotation_;
        return rotationStamp_ == poseStamp_ ? worldRotation_ : RebuildRotation();
    }
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& deg);
    /// World scale as the product of local scales (no shear).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3(0, 0, 1); }
    Vector3 up() const { return rotation() * Vector3(0, 1, 0); }
    Vector3 right() const { return rotation() * Vector3(1, 0, 0); }

    /// Local-to-world matrix.
    glm::mat4 localToWorldMatrix() const { return WorldMatrix(); }
    Vector3 TransformPoint(const Vector3& local) const { return Vector3(WorldMatrix() * glm::vec4(local, 1.0f)); }
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDeg, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3(0, 1, 0));

    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, else the local pose.
    /// Parenting to a descendant of itself is refused (logged).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(children_.size()); }
    /// nullptr when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    /// Child by name, or by a path of names separated by '/' ("map1/floor1"); inactive children
    /// included. nullptr when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    const std::vector<Transform*>& children() const { return children_; }

    /// The count of pose writes when this transform's own local values or parent last changed
    /// (0: never). A world pose can only have changed since a count `c` when some transform on
    /// its way to the root has a later one.
    uint64_t changeStamp() const { return changeStamp_; }
    /// The count of pose writes so far.
    static uint64_t poseStamp() { return poseStamp_; }

private:
    friend class Object;
    /// Every local write and re-parenting moves this on; a remembered world value of an older
    /// count is derived again only when something on its way to the root changed after it.
    void PoseChanged() { changeStamp_ = ++poseStamp_; }
    // The remembered world values are read inline (every world read of the limb drives comes
    // here); only a value older than the last pose write is derived again, out of line.
    const glm::mat4& WorldMatrix() const { return matrixStamp_ == poseStamp_ ? worldMatrix_ : RebuildWorldMatrix(); }
    const glm::mat4& RebuildWorldMatrix() const;
    Quaternion RebuildRotation() const;
    /// Whether no transform from this one up to the root has had a pose write or a new parent
    /// after count `stamp`: a world value remembered at that count still holds.
    bool UnchangedSince(uint64_t stamp) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changeStamp_ > stamp) return false;
        return true;
    }

    static inline uint64_t poseStamp_ = 1;
    uint64_t changeStamp_ = 0;
    mutable uint64_t matrixStamp_ = 0;
    mutable uint64_t rotationStamp_ = 0;
    mutable glm::mat4 worldMatrix_{1.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Object& object_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
};

}  // namespace engine
