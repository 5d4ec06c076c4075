/*
 * Deforms a mesh by its bones on the CPU. SkinToWorld builds one matrix per bone, blends them by
 * each vertex's weights and writes world positions and normals; BakeMesh runs it and brings the
 * result back into the object's local space as a plain mesh.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    // A null bone keeps its slot, because bone weights and bind poses refer to bones by index.
    for (Transform* t : bones) bones_.emplace_back(t ? &t->object() : nullptr);
}

std::vector<Transform*> SkinnedMeshRenderer::bones() const {
    std::vector<Transform*> out;
    for (const Handle<Object>& h : bones_) out.push_back(h ? &h->transform() : nullptr);
    return out;
}

void SkinnedMeshRenderer::SkinToWorld(std::vector<Vector3>& positions, std::vector<Vector3>& normals) const {
    positions.clear();
    normals.clear();
    if (!sharedMesh) return;
    const Mesh& m = *sharedMesh;
    const glm::mat4 own = transform().localToWorldMatrix();
    std::vector<glm::mat4> skin(bones_.size(), own);
    std::vector<bool> valid(bones_.size(), false);
    for (size_t i = 0; i < bones_.size(); ++i) {
        Object* b = bones_[i].Get();
        if (!b || i >= m.bindposes.size()) continue;
        // The bind pose takes a vertex from mesh space into the bone's space, and the bone's
        // current matrix takes it on to the world.
        skin[i] = b->transform().localToWorldMatrix() * m.bindposes[i];
        valid[i] = true;
    }
    positions.resize(m.vertices.size());
    normals.resize(m.vertices.size());
    const bool hasNormals = m.normals.size() == m.vertices.size();
    const bool hasWeights = m.boneWeights.size() == m.vertices.size();
    for (size_t v = 0; v < m.vertices.size(); ++v) {
        glm::mat4 mat(0.0f);
        float total = 0.0f;
        if (hasWeights) {
            const BoneWeight& w = m.boneWeights[v];
            for (int k = 0; k < 4; ++k) {
                const int bi = w.boneIndex[k];
                if (w.weight[k] <= 0.0f || bi < 0 || static_cast<size_t>(bi) >= skin.size() || !valid[static_cast<size_t>(bi)])
                    continue;
                mat += skin[static_cast<size_t>(bi)] * w.weight[k];
                total += w.weight[k];
            }
        }
        // A vertex with no usable bone follows the object rigidly.
        if (total <= 1e-6f) mat = own;
        else mat /= total;
        positions[v] = Vector3(mat * glm::vec4(m.vertices[v], 1.0f));
        const Vector3 n = hasNormals ? m.normals[v] : Vector3(0, 1, 0);
        // The zero w leaves translation out of the normal.
        normals[v] = Math3::Normalized(Vector3(mat * glm::vec4(n, 0.0f)));
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& out) const {
    out.Clear();
    if (!sharedMesh) return;
    std::vector<Vector3> p, n;
    SkinToWorld(p, n);
    // Undoes the object's matrix, so drawing the baked mesh with that same matrix puts it where
    // the skinned one was.
    const glm::mat4 inv = glm::inverse(transform().localToWorldMatrix());
    out.vertices.reserve(p.size());
    for (size_t i = 0; i < p.size(); ++i) {
        out.vertices.push_back(Vector3(inv * glm::vec4(p[i], 1.0f)));
        out.normals.push_back(Math3::Normalized(Vector3(inv * glm::vec4(n[i], 0.0f))));
    }
    out.uv = sharedMesh->uv;
    out.colors = sharedMesh->colors;
    for (int s = 0; s < sharedMesh->subMeshCount(); ++s) out.SetTriangles(sharedMesh->GetTriangles(s), s);
    out.RecalculateBounds();
}

}  // namespace engine
