/*
 * Turns a drawn mesh, plain or already skinned, into one that follows a ragdoll's bones. A private
 * mesh is baked or copied first, then weighted through the rig painter, and only then given to the
 * skinned renderer with the bone list. The scene's painter must exist, and the ragdoll must stand
 * in its rest pose.
 */
#include "characters/MyRagdollModelSkinnedMesh.h"

#include "characters/Ragdoll.h"
#include "characters/RigPainter.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace tumble {

void MyRagdollModelSkinnedMesh::Reskin2(Ragdoll& ragdoll) {
    RigPainter* painter = RigPainter::instance.Get();
    // Leaves before anything is touched, so the model keeps its present renderer.
    if (!painter) {
        engine::Log::Error("MyRagdollModelSkinnedMesh", "no bone-weight painter in the scene; " + name() + " stays unskinned");
        return;
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    std::vector<glm::mat4> bindposes;
    bindposes.reserve(painter->bindposes.size());
    // Vertices stay in this object's space, so each pose first takes them to world space, then
    // applies the painter's matrix.
    for (const glm::mat4& pose : painter->bindposes) bindposes.push_back(pose * toWorld);

    std::shared_ptr<engine::Mesh> mesh;
    engine::SkinnedMeshRenderer* skinned = GetComponent<engine::SkinnedMeshRenderer>();
    // The baked mesh freezes the current pose, and the same renderer is reused, so both renderer
    // handles end up equal.
    if (skinned) {
        mesh = std::make_shared<engine::Mesh>();
        skinned->BakeMesh(*mesh);
        originalRenderer = skinned;
    } else {
        auto* filter = GetComponent<engine::MeshFilter>();
        auto* plain = GetComponent<engine::MeshRenderer>();
        if (!filter || !plain || !filter->sharedMesh) {
            engine::Log::Error("MyRagdollModelSkinnedMesh", "Trying to resking gameobject without mesh renderer: " + name());
            return;
        }
        // Switched off because the child made below draws the same shape.
        plain->SetEnabled(false);
        originalRenderer = plain;
        const engine::Mesh& source = *filter->sharedMesh;
        mesh = std::make_shared<engine::Mesh>();
        mesh->name = source.name + " (skinned)";
        mesh->vertices = source.vertices;
        mesh->normals = source.normals;
        mesh->uv = source.uv;
        mesh->colors = source.colors;
        for (int s = 0; s < source.subMeshCount(); ++s) mesh->SetTriangles(source.GetTriangles(s), s);
        engine::Object* child = engine::Object::Create(name() + "Skinned", &transform());
        child->SetLayer(object().layer());
        skinned = child->AddComponent<engine::SkinnedMeshRenderer>();
        skinned->SetSharedMaterials(plain->sharedMaterials());
        skinned->castShadows = plain->castShadows;
        skinned->receiveShadows = plain->receiveShadows;
    }
    reskinnedRenderer = skinned;
    meshToDestroy = mesh;

    // Weights come from the vertex's place in the world at bind time, which is where the model
    // stands on the ragdoll's rest pose.
    mesh->boneWeights.resize(mesh->vertices.size());
    // Exactly one weight per vertex, in vertex order.
    for (size_t i = 0; i < mesh->vertices.size(); ++i)
        mesh->boneWeights[i] = painter->Map(engine::Vector3(toWorld * glm::vec4(mesh->vertices[i], 1.0f)));
    mesh->bindposes = std::move(bindposes);
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    skinned->sharedMesh = mesh;
    std::vector<engine::Transform*> bones;
    // A missing bone keeps its place as null, otherwise later bones would shift away from the
    // indices in the weights.
    for (auto& bone : ragdoll.bones) bones.push_back(bone ? &bone->transform() : nullptr);
    skinned->SetBones(bones);
    skinned->rootBone = ragdoll.bones[0];
}

}  // namespace tumble
