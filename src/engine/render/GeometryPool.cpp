/*
 * Packs meshes into plain vertex and index arrays and lets meshes of equal content share one
 * counted entry. Acquire hashes the packed mesh, compares it in full with entries of the same
 * hash, and returns an existing or new id. Each Acquire needs one Release; the last one hands the
 * entry's buffers to the caller and frees the id for reuse, so an id must not be kept beyond it.
 */
#include "engine/render/GeometryPool.h"

#include <cstring>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

/// A 64-bit hash of raw bytes, eight at a time (the content key, not a checksum: equal hashes
/// are always compared in full).
uint64_t HashBytes(uint64_t h, const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    auto mix = [&h](uint64_t word) {
        h ^= word;
        h *= 0x9E3779B97F4A7C15ull;
        h ^= h >> 29;
    };
    size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        uint64_t word;
        std::memcpy(&word, p + i, 8);
        mix(word);
    }
    uint64_t tail = 0;
    if (bytes > i) std::memcpy(&tail, p + i, bytes - i);
    // The length tells a zero-padded tail from real zeros: the bytes {1} and {1, 0} give the same
    // tail but lengths 1 and 2. For an empty range only this step runs, and data is not read.
    mix(tail ^ (static_cast<uint64_t>(bytes) << 56));
    return h;
}

}  // namespace

// Both sides need HashContent first. Vertices compare bit by bit, as they are hashed, so 0.0 and
// -0.0 count as different. The empty check keeps null pointers away from memcmp.
bool PackedMesh::SameContent(const PackedMesh& other) const {
    return hash == other.hash && submeshes == other.submeshes && vertices.size() == other.vertices.size() &&
           indices == other.indices &&
           (vertices.empty() || std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(PackedVertex)) == 0);
}

// The positions set the vertex count; shorter attribute lists are filled with an up normal, zero
// uv and white. The hash is left for Acquire to compute.
PackedMesh PackMesh(const Mesh& mesh, const std::vector<Vector3>* positions, const std::vector<Vector3>* normals) {
    const auto& P = positions ? *positions : mesh.vertices;
    const auto& N = normals ? *normals : mesh.normals;
    PackedMesh out;
    out.vertices.resize(P.size());
    for (size_t i = 0; i < P.size(); ++i) {
        PackedVertex& v = out.vertices[i];
        v.pos[0] = P[i].x, v.pos[1] = P[i].y, v.pos[2] = P[i].z;
        const Vector3 n = i < N.size() ? N[i] : Vector3(0, 1, 0);
        v.normal[0] = n.x, v.normal[1] = n.y, v.normal[2] = n.z;
        const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2(0.0f);
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        const Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::White();
        v.color[0] = c.r, v.color[1] = c.g, v.color[2] = c.b, v.color[3] = c.a;
    }
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& t = mesh.GetTriangles(s);
        // Stored as first index and count: submeshes of 6 and 3 indices become (0, 6) and (6, 3).
        out.submeshes.emplace_back(out.indices.size(), t.size());
        // An index beyond the vertices is turned to 0, so that a draw does not read past the
        // vertex buffer: with 4 vertices, 7 becomes 0.
        for (uint32_t i : t) out.indices.push_back(i < P.size() ? i : 0);
    }
    return out;
}

void PackedMesh::HashContent() {
    uint64_t h = 0xCBF29CE484222325ull;
    h = HashBytes(h, vertices.data(), vertices.size() * sizeof(PackedVertex));
    h = HashBytes(h, indices.data(), indices.size() * sizeof(uint32_t));
    // The runs count as content too, since the same indices can be split into different submeshes.
    for (const auto& [first, count] : submeshes) {
        const uint64_t run[2] = {first, count};
        h = HashBytes(h, run, sizeof run);
    }
    hash = h;
}

int GeometryPool::Acquire(PackedMesh packed, bool& created) {
    packed.HashContent();
    const auto [from, to] = byHash_.equal_range(packed.hash);
    for (auto it = from; it != to; ++it) {
        Entry& e = *entries_[static_cast<size_t>(it->second)];
        if (e.packed.SameContent(packed)) {
            ++e.users;
            created = false;
            return it->second;
        }
    }
    int id;
    // Freed slots are filled first, which keeps ids small and the table from growing as meshes
    // come and go.
    if (!free_.empty()) {
        id = free_.back();
        free_.pop_back();
    } else {
        id = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    auto entry = std::make_unique<Entry>();
    entry->users = 1;
    byHash_.emplace(packed.hash, id);
    entry->packed = std::move(packed);
    entries_[static_cast<size_t>(id)] = std::move(entry);
    created = true;
    return id;
}

// The id must belong to a live entry; one outside the table makes at() throw.
bool GeometryPool::Release(int id, GeometryBuffers& freed) {
    Entry& e = *entries_.at(static_cast<size_t>(id));
    if (--e.users > 0) return false;
    freed = e.buffers;
    const auto [from, to] = byHash_.equal_range(e.packed.hash);
    for (auto it = from; it != to; ++it)
        if (it->second == id) {
            byHash_.erase(it);
            break;
        }
    entries_[static_cast<size_t>(id)].reset();
    free_.push_back(id);
    return true;
}

std::vector<int> GeometryPool::ids() const {
    std::vector<int> out;
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]) out.push_back(static_cast<int>(i));
    return out;
}

// Drops the entries whatever their user counts and, unlike Release, does not hand out their
// buffers. Ids given out earlier become invalid.
void GeometryPool::Clear() {
    entries_.clear();
    free_.clear();
    byHash_.clear();
}

}  // namespace engine
