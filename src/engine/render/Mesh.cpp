/*
 * Keeps triangle lists per submesh over one shared set of vertex arrays and derives normals and
 * bounds from them. Changes made through the setters raise the version number, which tells a user
 * of the mesh that its copy is stale. Bounds are not tracked automatically, so RecalculateBounds
 * has to follow any change of the vertices.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace engine {

void Mesh::SetSubMeshCount(int count) {
    submeshes_.resize(static_cast<size_t>(std::max(0, count)));
    MarkChanged();
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int submesh) {
    if (submesh < 0) return;
    if (static_cast<size_t>(submesh) >= submeshes_.size()) submeshes_.resize(static_cast<size_t>(submesh) + 1);
    // Drops an incomplete last triangle: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    submeshes_[static_cast<size_t>(submesh)] = std::move(indices);
    MarkChanged();
}

const std::vector<uint32_t>& Mesh::GetTriangles(int submesh) const {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<uint32_t> kEmpty;
    if (submesh < 0 || static_cast<size_t>(submesh) >= submeshes_.size()) return kEmpty;
    return submeshes_[static_cast<size_t>(submesh)];
}

std::vector<uint32_t> Mesh::triangles() const {
    std::vector<uint32_t> all;
    for (const auto& s : submeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0.0f));
    for (const auto& s : submeshes_) {
        for (size_t i = 0; i + 2 < s.size(); i += 3) {
            // A triangle with an index beyond the vertex array is skipped whole and adds nothing
            // to its other corners.
            if (s[i] >= vertices.size() || s[i + 1] >= vertices.size() || s[i + 2] >= vertices.size()) continue;
            const Vector3 a = vertices[s[i]], b = vertices[s[i + 1]], c = vertices[s[i + 2]];
            const Vector3 n = glm::cross(b - a, c - a);  // length = twice the area: area weighting
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    }
    for (Vector3& n : normals) {
        const float len = glm::length(n);
        // Opposing or zero-area faces can sum to nearly zero, and dividing by that length would
        // give unusable values.
        n = len > 1e-12f ? n / len : Vector3(0, 1, 0);
    }
    MarkChanged();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    Vector3 lo = vertices[0], hi = vertices[0];
    for (const Vector3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.center = (lo + hi) * 0.5f;
    bounds.extents = (hi - lo) * 0.5f;
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    boneWeights.clear();
    bindposes.clear();
    submeshes_.clear();
    bounds = {};
    // The version goes up instead of restarting, so a cleared and refilled mesh is not mistaken
    // for its earlier state.
    MarkChanged();
}

}  // namespace engine
