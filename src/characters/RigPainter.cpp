/*
 * Works out which ragdoll bones should move a point, and how strongly, from volumes placed around
 * the bones. Build comes first: it wires the volumes to their shells, sizes the scratch weights,
 * stores the bind poses and publishes the instance. Map then clears the scratch, has PaintWeights
 * layer the volumes into it, and reduces the result to one BoneWeight. The scratch is shared, so
 * Map calls on one painter must not overlap.
 */
#include "characters/RigPainter.h"

#include <algorithm>

#include "characters/BoneWeightUtils.h"
#include "characters/Ragdoll.h"
#include "characters/RoleBoneWeight.h"
#include "characters/RoleBoneWeightMesh.h"
#include "core/ClassStatics.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"

namespace tumble {

engine::Handle<RigPainter> RigPainter::instance;
static const ClassStatics::Registrar kStaticsRigPainter{"RigPainter", [] { RigPainter::instance.Reset(); }};

namespace {

// A limb pair shares the right side's shells; an empty mirror marks a trunk part or the head.
struct VolumeSpec {
    const char* bone;
    const char* mirror;
};

// Painting order; the limbs come last so that, painted first, they take precedence.
constexpr VolumeSpec kVolumes[] = {
    {"Waist", ""},          {"Chest", ""},           {"Head", ""},          {"RightArm", "LeftArm"},
    {"RightForearm", "LeftForearm"}, {"RightThigh", "LeftThigh"}, {"RightLeg", "LeftLeg"},
};

}  // namespace

void RigPainter::Build(engine::Transform& rigPlanes, std::span<engine::Transform* const> bones,
                       const engine::Transform& ragdollRoot) {
    auto* hips = rigPlanes.object().GetComponent<RoleBoneWeight>();
    if (!hips) hips = rigPlanes.object().AddComponent<RoleBoneWeight>();
    hips->boneName = "Hips";
    boneWeights[0] = hips;
    int slot = 1;
    for (const VolumeSpec& spec : kVolumes) {
        const std::string name = spec.bone;
        engine::Transform* in = rigPlanes.Find(name + "In");
        engine::Transform* out = rigPlanes.Find(name + "Out");
        if (!in || !out) {
            engine::Log::Error("RigPainter", "missing bone volume shell " + name);
            // The slot is used up even when a shell is missing, so later volumes keep their place
            // in the painting order.
            boneWeights[static_cast<size_t>(slot++)] = nullptr;
            continue;
        }
        auto* volume = in->object().GetComponent<RoleBoneWeight>();
        if (!volume) volume = in->object().AddComponent<RoleBoneWeight>();
        volume->boneName = name;
        volume->mirrorBoneName = spec.mirror;
        auto* innerMesh = in->object().GetComponent<RoleBoneWeightMesh>();
        if (!innerMesh) innerMesh = in->object().AddComponent<RoleBoneWeightMesh>();
        auto* outerMesh = out->object().GetComponent<RoleBoneWeightMesh>();
        if (!outerMesh) outerMesh = out->object().AddComponent<RoleBoneWeightMesh>();
        volume->inner = innerMesh;
        volume->outer = outerMesh;
        boneWeights[static_cast<size_t>(slot++)] = volume;
    }
    weights.assign(bones.size(), 0.0f);
    for (auto& volume : boneWeights)
        if (auto* v = volume.Get()) v->Build(bones);
    // Maps ragdoll-root space to bone space, so where the ragdoll stands cancels out. With
    // unrotated hips 0.35 above the root, the root-space point (0, 0.35, 0) becomes the hips'
    // origin. A null bone gets identity, which keeps indices matched to the bones.
    bindposes.clear();
    const glm::mat4 rootToWorld = ragdollRoot.localToWorldMatrix();
    for (engine::Transform* bone : bones)
        bindposes.push_back(bone ? glm::inverse(bone->localToWorldMatrix()) * rootToWorld : glm::mat4(1.0f));
    instance = this;
}

void RigPainter::BuildFromRagdollTemplate(engine::Transform& rigPlanes) {
    engine::Object* copy = engine::Assets::Instantiate("Prefabs/Ragdoll");
    Ragdoll* ragdoll = copy ? copy->GetComponent<Ragdoll>() : nullptr;
    if (!ragdoll) {
        engine::Log::Error("RigPainter", "Prefabs/Ragdoll has no Ragdoll");
        if (copy) engine::Object::Destroy(copy);
        return;
    }
    // The copy only lends its rest pose; it is switched off at once so no physics step moves it
    // before it goes at the end of the frame.
    std::array<engine::Transform*, Ragdoll::kBoneCount> bones{};
    for (size_t i = 0; i < bones.size(); ++i)
        bones[i] = ragdoll->bones[i] ? &ragdoll->bones[i]->transform() : nullptr;
    // Must precede the switch-off and destruction, since the bind poses are read from the copy's
    // live transforms.
    Build(rigPlanes, bones, copy->transform());
    copy->SetActive(false);
    engine::Object::Destroy(copy);
}

engine::BoneWeight RigPainter::Map(const engine::Vector3& pos) {
    std::fill(weights.begin(), weights.end(), 0.0f);
    PaintWeights(pos, weights);
    return BoneWeightUtils::FindBestBones(weights);
}

void RigPainter::PaintWeights(const engine::Vector3& pos, std::span<float> weights_) const {
    // Opacity is the share still unclaimed. If the first volume returns 0.6, 0.4 is left; if the
    // next returns 0.5, 0.2 is left for those after it.
    float opacity = 1.0f;
    for (auto it = boneWeights.rbegin(); it != boneWeights.rend(); ++it) {
        const RoleBoneWeight* volume = it->Get();
        if (!volume) continue;
        float w = volume->PaintWeights(pos, opacity, weights_, false);
        opacity *= 1.0f - w;
        if (volume->mirrorBoneIndex >= 0) {
            w = volume->PaintWeights(pos, opacity, weights_, true);
            opacity *= 1.0f - w;
        }
    }
}

void RigPainter::OnDestroy() {
    // A painter that was replaced by a later Build must not clear its successor's handle.
    if (instance == this) instance.Reset();
}

}  // namespace tumble
