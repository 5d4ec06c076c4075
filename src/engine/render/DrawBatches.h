#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Mathf.h"
#include "engine/render/GeometryPool.h"

namespace engine {

class Material;
class Mesh;

/// What made a draw item (for the frame's statistics).
enum class DrawKind { Mesh, Skinned, Projector, Line, Text, Particles };

/// One thing a pass draws: a mesh kept on the GPU between frames, or vertices made this frame
/// (a stream: lines, particles, text and projector quads, skinned poses), which are in world
/// space (their model matrix is the identity).
struct DrawItem {
    DrawKind kind = DrawKind::Mesh;
    std::shared_ptr<Mesh> cachedMesh;  ///< kept on the GPU between frames (mesh renderers)
    int geometry = -1;                 ///< the cached mesh's GeometryPool id, set before batching
    int stream = -1;                   ///< else: index into the frame's streams
    int submesh = 0;                   ///< -1: every submesh (shadow casters)
    glm::mat4 model{1.0f};
    std::shared_ptr<const Material> material;  ///< null for shadow casters
    bool receiveShadows = false;
    bool cull = true;
    bool polygonOffset = false;        ///< projector quads lie on the ground
    float distance = 0.0f;             ///< from the camera, for the back-to-front order
};

/// One drawn copy: what the mesh and depth programs read per instance.
struct InstanceData {
    float model[16];
    float normal[9];  ///< inverse transpose of the model matrix's 3x3 part
    float tint[4];    ///< the material's colour
    float texST[4];   ///< the material's main texture scale (x, y) and offset (z, w)
};

/// The frame's streamed vertices in one buffer, and the index runs of the batches that draw
/// them (rebased onto that buffer, one run per batch).
class StreamPack {
public:
    /// Appends a stream's vertices (streams are added in their list order: stream i is the
    /// i-th Add).
    void Add(PackedMesh stream);
    /// Appends stream `stream`'s triangles of `submesh` (-1: every submesh, in order) to the
    /// indices; returns how many it appended (0 for an unknown stream or submesh).
    size_t AppendRun(int stream, int submesh);
    const std::vector<PackedVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    size_t streamCount() const { return streams_.size(); }
    void Clear();

private:
    std::vector<PackedVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<PackedMesh> streams_;  ///< their own indices and submesh runs (vertices moved out)
    std::vector<uint32_t> base_;       ///< first vertex of each stream in vertices_
};

/// A draw: instances [first, first + count) of the frame's instance array, all drawn like
/// `item`. A streamed batch draws its members' merged triangles, the run [indexFirst,
/// indexFirst + indexCount) of the StreamPack's indices, once (count 1).
struct Batch {
    const DrawItem* item = nullptr;
    size_t first = 0, count = 0;
    bool streamed = false;
    size_t indexFirst = 0, indexCount = 0;
};

/// Whether `b` can go out in the same draw as `a`. Copies of one geometry may differ in model
/// matrix, colour and texture tiling (those are per instance); streams merge only with the
/// same look throughout, since their merged triangles are drawn as one instance. `depthOnly`:
/// the shadow pass, where only the geometry counts (every submesh is drawn, no material).
bool SameDraw(const DrawItem& a, const DrawItem& b, bool depthOnly);

/// The instance `item` draws (the normal matrix only `withNormals`).
InstanceData InstanceOf(const DrawItem& item, bool withNormals);

/// Groups `items` into batches, appending the instances to `instances` and the streamed
/// batches' runs to `streams`, batch by batch. `anyOrder` (depth-tested passes without
/// blending): an item joins the first earlier batch it matches, batches keep the order of their
/// first item, members their list order; else (blended passes) only the batch just before it,
/// so every member is drawn in its own place of the order.
void PlanBatches(const std::vector<DrawItem>& items, bool depthOnly, bool anyOrder, StreamPack& streams,
                 std::vector<InstanceData>& instances, std::vector<Batch>& batches);

}  // namespace engine
