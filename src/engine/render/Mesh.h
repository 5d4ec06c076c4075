#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Bounds.h"
#include "engine/Color.h"
#include "engine/Mathf.h"

namespace engine {

/// Four bone influences of one vertex. Weights in 0..1 sum to 1 for skinned vertices; unused
/// slots have weight 0 (their index is ignored).
struct BoneWeight {
    int boneIndex[4] = {0, 0, 0, 0};
    float weight[4] = {1.0f, 0.0f, 0.0f, 0.0f};
};

/// Triangle mesh kept on the CPU; the GL backend uploads it lazily when `version` changes.
///
/// Attribute arrays are parallel to `vertices` when not empty (normals, uv, colors,
/// boneWeights). Triangles index `vertices`; front faces have cross(b - a, c - a) along the
/// outward normal. Shared by renderers through std::shared_ptr; call MarkChanged() after
/// editing the arrays directly (the setters do it).
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;       ///< origin bottom-left of the texture, v up
    std::vector<Color> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<glm::mat4> bindposes;  ///< per bone: world-to-bone × mesh-to-world at bind time

    int subMeshCount() const { return static_cast<int>(submeshes_.size()); }
    void SetSubMeshCount(int count);
    /// Replaces a submesh's triangles (index count a multiple of 3); grows the submesh count.
    void SetTriangles(std::vector<uint32_t> indices, int submesh = 0);
    /// Empty for an unknown submesh.
    const std::vector<uint32_t>& GetTriangles(int submesh = 0) const;
    /// Every submesh's triangles, concatenated.
    std::vector<uint32_t> triangles() const;
    int vertexCount() const { return static_cast<int>(vertices.size()); }

    /// Area-weighted smooth normals from the triangles (unit length; zero-area vertices get +y).
    void RecalculateNormals();
    void RecalculateBounds();
    /// Local-space box of the vertices (updated by RecalculateBounds and the builders).
    Bounds bounds;
    void Clear();
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

private:
    std::vector<std::vector<uint32_t>> submeshes_;
    uint64_t version_ = 1;
};

}  // namespace engine
