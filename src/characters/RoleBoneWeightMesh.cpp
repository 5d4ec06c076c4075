/*
 * Reduces a shell mesh to a list of world-space planes and measures points against them. Both
 * distance queries use the signed value n·x - d, positive on the side the normal points to, and
 * read only the stored planes, so a shell that moves afterwards needs another Build.
 */
#include "characters/RoleBoneWeightMesh.h"

#include <limits>

#include "engine/Object.h"
#include "engine/render/MeshFilter.h"

namespace tumble {

using engine::Vector3;

void RoleBoneWeightMesh::Build(float normalSign) {
    // Cleared before the mesh check, so a rebuild without a mesh leaves no planes.
    faces.clear();
    auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh) return;
    const engine::Mesh& mesh = *filter->sharedMesh;
    const engine::Transform& t = transform();
    const engine::Quaternion rotation = t.rotation();
    const Vector3 scale = t.lossyScale();
    const std::vector<uint32_t> triangles = mesh.triangles();
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t v = triangles[i];
        // Skips a triangle whose first vertex lacks a position or a normal, which keeps both
        // lookups below in range.
        if (v >= mesh.vertices.size() || v >= mesh.normals.size()) continue;
        const Vector3 n = rotation * (mesh.normals[v] * scale) * normalSign;
        const Vector3 p = t.TransformPoint(mesh.vertices[v]);
        const float d = glm::dot(n, p);
        bool known = false;
        for (const Face& f : faces) {
            // Triangles of one flat side give nearly equal planes; the tolerance keeps one of
            // them, so the two halves of a quad store a single face.
            if (glm::length(f.n - n) < 0.001f && std::abs(f.d - d) < 0.001f) {
                known = true;
                break;
            }
        }
        if (!known) faces.push_back({n, d});
    }
}

float RoleBoneWeightMesh::GetDistInside(const Vector3& x) const {
    float r = std::numeric_limits<float>::max();
    for (const Face& f : faces) {
        const float s = glm::dot(f.n, x) - f.d;
        // The smallest depth wins: 2 below one plane and 5 below another gives 2.
        r = std::min(r, -s);
        if (s > 0.0f) return 0.0f;
    }
    return r;
}

float RoleBoneWeightMesh::GetDistOutside(const Vector3& x) const {
    float a = 0.0f;
    const Face* k = nullptr;
    for (const Face& f : faces) {
        const float s = glm::dot(f.n, x) - f.d;
        // Starting from 0, only planes the point lies beyond count, so k stays null for a point
        // inside or exactly on the surface.
        if (s > a) {
            a = s;
            k = &f;
        }
    }
    if (!k) return 0.0f;
    // Walk back onto the most violated plane, then slide along it off every other violated one:
    // outside two perpendicular planes this lands on their edge.
    Vector3 p = x - k->n * a;
    for (const Face& f : faces) {
        if (&f == k) continue;
        const float s = glm::dot(f.n, x) - f.d;
        if (s <= 0.0f) continue;
        // Takes out the part along the first plane's normal; with unit normals, moving along the
        // rest does not change the distance to that plane.
        const Vector3 u = f.n - k->n * glm::dot(f.n, k->n);
        const float along = glm::dot(u, f.n);
        if (along == 0.0f) continue;  // parallel to the first plane: already handled by it
        p += u * (s / along);
    }
    return glm::length(x - p);
}

}  // namespace tumble
