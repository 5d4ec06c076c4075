#pragma once
#include <array>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/render/Mesh.h"

namespace engine {
class Transform;
}

namespace tumble {

class RoleBoneWeight;

/// The bone-weight painter of a match scene: the eight bone volumes under "RigPlanes", the
/// ragdoll's bind poses and the scratch weights. The template holder puts it on its object and
/// builds it once, before any character is made; every re-skin then asks it for weights.
///
/// Owned by the template holder's object; `instance` is a handle to the last one built.
class RigPainter : public engine::Component {
public:
    static engine::Handle<RigPainter> instance;

    /// Painting order: Hips (the RigPlanes object itself), Waist, Chest, Head, RightArm,
    /// RightForearm, RightThigh, RightLeg. Painted from the last to the first.
    std::array<engine::Handle<RoleBoneWeight>, 8> boneWeights;
    /// Per ragdoll bone: world-to-bone × ragdoll-root-to-world, at the template's pose.
    std::vector<glm::mat4> bindposes;
    /// One slot per ragdoll bone, reused by every Map call.
    std::vector<float> weights;

    /// Adds the volumes to the shells under `rigPlanes` ("ChestIn"/"ChestOut", … "WaistOut"),
    /// builds them against `bones` (the ragdoll template's fourteen) and takes the bind poses
    /// relative to `ragdollRoot`. Sets `instance`.
    void Build(engine::Transform& rigPlanes, std::span<engine::Transform* const> bones,
               const engine::Transform& ragdollRoot);
    /// Builds against a throw-away copy of "Prefabs/Ragdoll" at the origin.
    void BuildFromRagdollTemplate(engine::Transform& rigPlanes);
    engine::BoneWeight Map(const engine::Vector3& pos);
    void PaintWeights(const engine::Vector3& pos, std::span<float> weights_) const;

    void OnDestroy() override;
};

}  // namespace tumble
