#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Mathf.h"

namespace engine {

class Mesh;

/// One vertex as the GL backend's vertex buffers hold it.
struct PackedVertex {
    float pos[3];
    float normal[3];
    float uv[2];
    float color[4];
};

/// A mesh's arrays in the layout the GPU reads: every submesh's triangles one after the other
/// in one index array (out-of-range indices read as vertex 0), `submeshes` their runs
/// (first index, index count) in submesh order. `hash` is of the whole content, set by the
/// pool (HashContent).
struct PackedMesh {
    std::vector<PackedVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<std::pair<size_t, size_t>> submeshes;
    uint64_t hash = 0;
    /// The same vertices and triangles, bit for bit.
    bool SameContent(const PackedMesh& other) const;
    void HashContent();
};

/// Packs `mesh`; `positions` and `normals`, when given, replace its vertices and normals (a
/// skinned pose). Missing normals read as +y, uvs as 0, colours as white.
PackedMesh PackMesh(const Mesh& mesh, const std::vector<Vector3>* positions = nullptr,
                    const std::vector<Vector3>* normals = nullptr);

/// GPU objects of one geometry, as the backend made them (0: none yet).
struct GeometryBuffers {
    uint32_t vao = 0, vbo = 0, ebo = 0;
};

/// The geometries kept on the GPU, one per distinct content: meshes made apart with the same
/// arrays (every character building its own copy of a limb, say) share one geometry, so their
/// copies can go out in one instanced draw. No GL call here: the backend makes and deletes the
/// buffers of the geometries this pool hands it.
class GeometryPool {
public:
    /// The geometry holding `packed`'s content (hashed here), with one more user; `created` says whether it
    /// is new (its buffers are still to be made and filled from packed()). Ids stay valid until
    /// their last user releases them.
    int Acquire(PackedMesh packed, bool& created);
    /// One user fewer; true when that was the last one: the geometry is gone, and `freed` holds
    /// its buffers for the caller to delete.
    bool Release(int id, GeometryBuffers& freed);

    const PackedMesh& packed(int id) const { return entries_.at(static_cast<size_t>(id))->packed; }
    GeometryBuffers& buffers(int id) { return entries_.at(static_cast<size_t>(id))->buffers; }
    int users(int id) const { return entries_.at(static_cast<size_t>(id))->users; }
    /// Geometries alive.
    size_t size() const { return byHash_.size(); }
    /// Every live geometry's id (for the backend's shutdown).
    std::vector<int> ids() const;
    void Clear();

private:
    struct Entry {
        PackedMesh packed;
        GeometryBuffers buffers;
        int users = 0;
    };
    std::vector<std::unique_ptr<Entry>> entries_;  ///< by id; null: a free id
    std::vector<int> free_;
    std::unordered_multimap<uint64_t, int> byHash_;
};

}  // namespace engine
