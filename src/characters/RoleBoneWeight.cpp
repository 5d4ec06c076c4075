/*
 * Turns a point's place between two shells into a bone weight and blends it into a vertex's weight
 * list. Build must run first, since it resolves the bone slots and the shells' planes that
 * painting reads.
 */
#include "characters/RoleBoneWeight.h"

#include <algorithm>

#include "characters/RoleBoneWeightMesh.h"
#include "engine/Object.h"

namespace tumble {

namespace {

int FindBone(std::span<engine::Transform* const> bones, const std::string& name) {
    // An empty name means no bone, so it never matches an unnamed object.
    if (name.empty()) return -1;
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i] && bones[i]->object().name() == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

void RoleBoneWeight::Build(std::span<engine::Transform* const> bones) {
    boneIndex = FindBone(bones, boneName);
    mirrorBoneIndex = FindBone(bones, mirrorBoneName);
    // Inner shell meshes face inwards; turning them round gives the planes of a convex volume.
    if (auto* in = inner.Get()) in->Build(-1.0f);
    if (auto* out = outer.Get()) out->Build(1.0f);
}

float RoleBoneWeight::GetWeight(const engine::Vector3& x) const {
    const RoleBoneWeightMesh* in = inner.Get();
    const RoleBoneWeightMesh* out = outer.Get();
    if (!in || !out) return 1.0f;
    const float dOut = in->GetDistOutside(x);
    const float dIn = out->GetDistInside(x);
    // Tested first, so a point outside the outer shell gets 0 whatever the inner shell says.
    if (dIn <= 0.0f) return 0.0f;
    if (dOut <= 0.0f) return 1.0f;
    // Both distances are positive here. A point 1 outside the inner shell and 3 inside the outer
    // one gets 3 / (1 + 3) = 0.75.
    return dIn / (dOut + dIn);
}

float RoleBoneWeight::PaintWeights(const engine::Vector3& x, float opacity, std::span<float> weights,
                                   bool mirror) const {
    const int slot = mirror ? mirrorBoneIndex : boneIndex;
    // The left side is painted through the right side's volume mirrored in x = 0.
    const float w = GetWeight(mirror ? engine::Vector3(-x.x, x.y, x.z) : x);
    // An unresolved bone (-1) or a short list paints nothing, yet w is still returned.
    if (slot >= 0 && static_cast<size_t>(slot) < weights.size()) {
        float& value = weights[static_cast<size_t>(slot)];
        // Closes part of the gap to 1, so repeated painting never passes it: 0.5 with w 0.8 and
        // opacity 0.5 becomes 0.5 + 0.5 × 0.4 = 0.7.
        value += (1.0f - value) * std::min(w * opacity, 1.0f);
    }
    return w;
}

}  // namespace tumble
