/*
 * Generates simple solids and flat shapes as meshes, and can bind a mesh to a row of bones. Each
 * shape feeds points, normals and uv into a Builder, mostly through a grid helper that samples a
 * surface function, and Finish then hands over the indices and computes the bounds. Triangle
 * winding is corrected against an outward direction, so shape code need not care about corner
 * order. Segment counts are raised to a minimum before use, which also keeps the grid's divisions
 * away from zero.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

// Collects one mesh. Vertex fills the four attribute arrays together so that they stay parallel,
// and the indices wait in idx until Finish moves them into submesh 0. Use a Builder for one Finish
// only.
struct Builder {
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
    std::vector<uint32_t> idx;
    Color color;
    explicit Builder(Color c) : color(c) {}
    uint32_t Vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        mesh->vertices.push_back(p);
        mesh->normals.push_back(Math3::Normalized(n));
        mesh->uv.push_back(uv);
        mesh->colors.push_back(color);
        return static_cast<uint32_t>(mesh->vertices.size() - 1);
    }
    // Adds a triangle whose front (cross(b - a, c - a)) faces `outward`.
    void Tri(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
        const auto& v = mesh->vertices;
        // A negative dot product means the front looks inward; swapping two corners reverses it.
        if (glm::dot(glm::cross(v[b] - v[a], v[c] - v[a]), outward) < 0.0f) std::swap(b, c);
        idx.insert(idx.end(), {a, b, c});
    }
    std::shared_ptr<Mesh> Finish() {
        mesh->SetTriangles(std::move(idx));
        mesh->RecalculateBounds();
        return mesh;
    }
};

// Grid of rows × cols vertices from a surface function; quads oriented by the surface normal.
template <class F>
void Surface(Builder& b, int cols, int rows, F&& at) {
    // Index of the first new vertex, so a surface can be added to a builder that already holds
    // others.
    const uint32_t base = static_cast<uint32_t>(b.mesh->vertices.size());
    // Both loops include their end value: 4 columns and 2 rows give 5 * 3 = 15 vertices. On a
    // closed shape the first and last column share positions but keep u = 0 and u = 1, so a
    // texture wraps without running backwards in the last quad.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(cols), v = static_cast<float>(r) / static_cast<float>(rows);
            Vector3 p, n;
            at(u, v, p, n);
            b.Vertex(p, n, Vector2(u, v));
        }
    const uint32_t stride = static_cast<uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            // Corners of one quad: with 4 columns and base 0, r = 1 and c = 2 give i0 = 7, i1 = 8,
            // i2 = 12 and i3 = 13. Both triangles share the diagonal i0 to i3.
            const uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // The sum of the corner normals serves only as a direction for Tri, so it needs no
            // normalizing.
            const Vector3 n = b.mesh->normals[i0] + b.mesh->normals[i1] + b.mesh->normals[i2] + b.mesh->normals[i3];
            const auto& v = b.mesh->vertices;
            // Skip degenerate triangles at the poles.
            if (glm::length(glm::cross(v[i1] - v[i0], v[i3] - v[i0])) > 1e-9f) b.Tri(i0, i1, i3, n);
            if (glm::length(glm::cross(v[i3] - v[i0], v[i2] - v[i0])) > 1e-9f) b.Tri(i0, i3, i2, n);
        }
}

// Unit direction in the XZ plane: 0 points along +z and a quarter turn along +x.
Vector3 Yaw(float rad) { return Vector3(std::sin(rad), 0.0f, std::cos(rad)); }

}  // namespace

// Gives each face its own 4 vertices, 24 in all, because corners shared between faces could not
// hold a separate flat normal for each.
std::shared_ptr<Mesh> MeshBuilder::Box(const Vector3& size, Color color) {
    Builder b(color);
    const Vector3 h = size * 0.5f;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vector3& n : normals) {
        // Two axes spanning the face.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        const Vector3 w = glm::cross(n, u);
        uint32_t q[4];
        const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
        // The corners run around the face, so q[0] to q[2] is a diagonal. For size (2, 4, 6) and
        // the +x face, h is (1, 2, 3) and corner 0 lies at (1, -2, -3) with uv (0, 0).
        for (int i = 0; i < 4; ++i)
            q[i] = b.Vertex((n + u * su[i] + w * sw[i]) * h, n, Vector2((su[i] + 1) * 0.5f, (sw[i] + 1) * 0.5f));
        b.Tri(q[0], q[1], q[2], n);
        b.Tri(q[0], q[2], q[3], n);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Sphere(float radius, int segments, int rings, Color color) {
    Builder b(color);
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    Surface(b, segments, rings, [&](float u, float v, Vector3& p, Vector3& n) {
        const float phi = v * Mathf::PI;  // 0 bottom .. pi top
        const Vector3 ring = Yaw(u * 2.0f * Mathf::PI) * std::sin(phi);
        n = Vector3(ring.x, -std::cos(phi), ring.z);
        p = n * radius;
    });
    return b.Finish();
}

// Builds a sphere grid whose halves are pushed apart along y. The equator appears twice, once per
// half, and the quads between these two rows form the straight wall.
std::shared_ptr<Mesh> MeshBuilder::Capsule(float radius, float height, int segments, int capRings, Color color) {
    Builder b(color);
    segments = std::max(3, segments);
    capRings = std::max(1, capRings);
    // Height includes both caps: height 2 and radius 0.5 give half = 0.5 and a shape from y = -1
    // to 1. A height below twice the radius gives half = 0, which is a plain sphere.
    const float half = std::max(0.0f, height * 0.5f - radius);
    const int rows = capRings * 2 + 1;
    Surface(b, segments, rows, [&](float u, float v, Vector3& p, Vector3& n) {
        // The surface function receives only v, so the row is recovered by rounding; truncating
        // could land one row low. With capRings = 4 there are 9 rows of quads: vertex rows 0 to 4
        // form the lower cap and 5 to 9 the upper.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        float phi;
        float offset;
        if (row <= capRings) {
            phi = static_cast<float>(row) / static_cast<float>(capRings) * Mathf::PI * 0.5f;
            offset = -half;
        } else {
            phi = Mathf::PI * 0.5f + static_cast<float>(row - capRings - 1) / static_cast<float>(capRings) * Mathf::PI * 0.5f;
            offset = half;
        }
        const Vector3 ring = Yaw(u * 2.0f * Mathf::PI) * std::sin(phi);
        n = Vector3(ring.x, -std::cos(phi), ring.z);
        p = n * radius + Vector3(0, offset, 0);
    });
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Cylinder(float radius, float height, int segments, Color color) {
    Builder b(color);
    segments = std::max(3, segments);
    const float h = height * 0.5f;
    Surface(b, segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        n = Yaw(u * 2.0f * Mathf::PI);
        p = n * radius + Vector3(0, v * height - h, 0);
    });
    for (int side = -1; side <= 1; side += 2) {
        const Vector3 n(0, static_cast<float>(side), 0);
        // The caps get their own vertices, since the wall's rim normals point sideways and sharing
        // them would shade the edge as round.
        const uint32_t centre = b.Vertex(n * h, n, Vector2(0.5f));
        const uint32_t first = static_cast<uint32_t>(b.mesh->vertices.size());
        for (int i = 0; i <= segments; ++i) {
            const Vector3 d = Yaw(static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI);
            b.Vertex(d * radius + n * h, n, Vector2(0.5f + d.x * 0.5f, 0.5f + d.z * 0.5f));
        }
        // Both caps use the same fan order; Tri flips the one that would face inward.
        for (int i = 0; i < segments; ++i) b.Tri(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i) + 1, n);
    }
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::RingSector(float innerRadius, float outerRadius, float startDeg, float sweepDeg,
                                              int segments, Color color) {
    Builder b(color);
    segments = std::max(3, segments);
    // Sorting the radii lets callers pass them in either order. With an inner radius of 0 the
    // inner points coincide and the sector becomes a pie slice.
    const float r0 = std::min(innerRadius, outerRadius), r1 = std::max(innerRadius, outerRadius);
    Surface(b, segments, 1, [&](float u, float v, Vector3& p, Vector3& n) {
        // Start 0 and sweep 90 run from +z to +x.
        const Vector3 d = Yaw((startDeg + u * sweepDeg) * Mathf::Deg2Rad);
        p = d * Mathf::Lerp(r0, r1, v);
        n = Vector3(0, 1, 0);
    });
    return b.Finish();
}

std::shared_ptr<Mesh> MeshBuilder::Plane(float sizeX, float sizeZ, int subdivisions, Color color) {
    Builder b(color);
    subdivisions = std::max(1, subdivisions);
    Surface(b, subdivisions, subdivisions, [&](float u, float v, Vector3& p, Vector3& n) {
        p = Vector3((u - 0.5f) * sizeX, 0.0f, (v - 0.5f) * sizeZ);
        n = Vector3(0, 1, 0);
    });
    return b.Finish();
}

// Splits the mesh's height into equal bands, one bone at the centre of each, and blends every
// vertex between the two nearest centres. Existing weights and bind poses are replaced.
void MeshBuilder::SkinAlongY(Mesh& mesh, int boneCount) {
    boneCount = std::max(1, boneCount);
    // The bands are measured from the bounds, which may be stale if the vertices were edited.
    mesh.RecalculateBounds();
    const float lo = mesh.bounds.min().y, hi = mesh.bounds.max().y;
    // A flat mesh has no height; the minimum avoids a division by zero below.
    const float span = std::max(hi - lo, 1e-6f);
    auto centre = [&](int i) { return lo + span * (static_cast<float>(i) + 0.5f) / static_cast<float>(boneCount); };
    mesh.bindposes.clear();
    for (int i = 0; i < boneCount; ++i)
        mesh.bindposes.push_back(glm::translate(glm::mat4(1.0f), Vector3(0, -centre(i), 0)));
    mesh.boneWeights.assign(mesh.vertices.size(), BoneWeight{});
    for (size_t v = 0; v < mesh.vertices.size(); ++v) {
        // Position measured in bones, with 0 at the first centre. For y from 0 to 4 and 4 bones, y
        // = 2.25 gives t = 1.75: bones 1 and 2 with weights 0.25 and 0.75.
        const float t = (mesh.vertices[v].y - lo) / span * static_cast<float>(boneCount) - 0.5f;
        const int a = std::clamp(static_cast<int>(std::floor(t)), 0, boneCount - 1);
        const int c = std::min(a + 1, boneCount - 1);
        // Beyond the outer centres one bone takes the full weight: in the same mesh y = 0.2 gives
        // t = -0.3, clamped to f = 0 on bone 0.
        const float f = a == c ? 0.0f : Mathf::Clamp01(t - static_cast<float>(a));
        BoneWeight& w = mesh.boneWeights[v];
        w.boneIndex[0] = a;
        w.weight[0] = 1.0f - f;
        w.boneIndex[1] = c;
        w.weight[1] = f;
    }
    mesh.MarkChanged();
}

}  // namespace engine
