/*
 * Attaches a visible model to a ragdoll and later takes its bones back. Binding parents the model,
 * collects its renderers, gives auto-rigged models their skinning components, then has each such
 * component re-skin against the ragdoll. BindBone and UnbindBone move single bones, and Unbind
 * runs the latter over the part handles.
 */
#include "characters/RagdollModel.h"

#include "characters/BodyEntity.h"
#include "characters/MyRagdollModelSkinnedMesh.h"
#include "characters/Ragdoll.h"
#include "engine/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace tumble {

void RagdollModel::BindToRagdoll(Ragdoll& ragdoll) {
    transform().SetParent(&ragdoll.transform(), true);
    texturedRenderers.clear();
    for (auto* r : object().GetComponentsInChildren<engine::Renderer>()) texturedRenderers.emplace_back(r);
    // One skinning component already in the model turns automatic adding off, so a repeated bind
    // adds no duplicates.
    if (rigType == Rigging::AutoRig && object().GetComponentsInChildren<MyRagdollModelSkinnedMesh>(true).empty()) {
        for (auto* r : object().GetComponentsInChildren<engine::MeshRenderer>())
            if (r->enabled()) r->object().AddComponent<MyRagdollModelSkinnedMesh>();
        for (auto* r : object().GetComponentsInChildren<engine::SkinnedMeshRenderer>())
            if (r->enabled()) r->object().AddComponent<MyRagdollModelSkinnedMesh>();
    }
    for (auto* reskin : object().GetComponentsInChildren<MyRagdollModelSkinnedMesh>(true)) reskin->Reskin2(ragdoll);
}

void RagdollModel::Unbind(Ragdoll* /*ragdoll*/) {
    for (auto* bone : {&partHead, &partChest, &partWaist, &partHips, &partLeftArm, &partLeftForearm, &partLeftHand,
                       &partLeftThigh, &partLeftLeg, &partLeftFoot, &partRightArm, &partRightForearm,
                       &partRightHand, &partRightThigh, &partRightLeg, &partRightFoot})
        UnbindBone(nullptr, bone->Get());
}

void RagdollModel::UnbindBone(BodyEntity* /*segment*/, engine::Object* bone) {
    // Bones land directly under the model root, not under whatever parent they had before binding.
    if (bone) bone->transform().SetParent(&transform(), false);
}

void RagdollModel::BindBone(BodyEntity& segment, engine::Object* bone) {
    if (!bone || !segment.transform) return;
    bone->transform().SetParent(&segment.transform->transform(), false);
    // Read after the parent change, so the matrix already includes the segment. Column 3 gives the
    // position, columns 2 and 1 forward and up; scale is not carried over.
    const glm::mat4 m = segment.bindPose * bone->transform().localToWorldMatrix();
    bone->transform().SetLocalPosition(engine::Vector3(m[3]));
    bone->transform().SetLocalRotation(
        engine::Math3::LookRotation(engine::Vector3(m[2]), engine::Vector3(m[1])));
}

}  // namespace tumble
