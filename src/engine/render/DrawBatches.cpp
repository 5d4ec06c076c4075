/*
 * Turns a pass's draw items into as few draws as their order and look permit. PlanBatches first
 * groups items by comparing each with the first item of a batch through SameDraw, then writes the
 * instances and merged index runs batch by batch. Streams must already be in the StreamPack by
 * then, because AppendRun adds nothing for an unknown one. Batches keep pointers into the item
 * list, so that list must stay alive and unchanged while they are used.
 */
#include "engine/render/DrawBatches.h"

#include <cstring>
#include <unordered_map>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

/// Materials whose draws differ at most in what goes per instance (colour, tiling).
bool SameSurface(const Material& a, const Material& b) {
    if (&a == &b) return true;
    return a.kind() == b.kind() && a.blended() == b.blended() && a.mainTexture == b.mainTexture;
}

/// Materials that set every uniform, instance value and state of a draw alike.
bool SameLook(const Material& a, const Material& b) {
    if (&a == &b) return true;
    return SameSurface(a, b) && a.color == b.color && a.mainTextureScale == b.mainTextureScale &&
           a.mainTextureOffset == b.mainTextureOffset;
}

// Pool ids decide as soon as either item has one, so two meshes with equal content and a shared id
// can batch. Mesh pointers count only when neither has an id.
bool SameGeometry(const DrawItem& a, const DrawItem& b) {
    if (a.geometry >= 0 || b.geometry >= 0) return a.geometry == b.geometry;
    return a.cachedMesh == b.cachedMesh;
}

}  // namespace

void StreamPack::Add(PackedMesh stream) {
    // Taken before the vertices go in: streams of 4 and 6 vertices get bases 0 and 4.
    base_.push_back(static_cast<uint32_t>(vertices_.size()));
    vertices_.insert(vertices_.end(), stream.vertices.begin(), stream.vertices.end());
    stream.vertices.clear();
    streams_.push_back(std::move(stream));
}

size_t StreamPack::AppendRun(int stream, int submesh) {
    if (stream < 0 || static_cast<size_t>(stream) >= streams_.size()) return 0;
    const PackedMesh& s = streams_[static_cast<size_t>(stream)];
    size_t from = 0, count = s.indices.size();
    if (submesh >= 0) {
        if (static_cast<size_t>(submesh) >= s.submeshes.size()) return 0;
        from = s.submeshes[static_cast<size_t>(submesh)].first;
        count = s.submeshes[static_cast<size_t>(submesh)].second;
    }
    const uint32_t base = base_[static_cast<size_t>(stream)];
    // Stream indices count from their own first vertex, so with base 4 index 2 becomes 6. Runs
    // land in call order, which is why a batch's calls must follow one another without a break.
    for (size_t i = from; i < from + count; ++i) indices_.push_back(base + s.indices[i]);
    return count;
}

void StreamPack::Clear() {
    vertices_.clear();
    indices_.clear();
    streams_.clear();
    base_.clear();
}

bool SameDraw(const DrawItem& a, const DrawItem& b, bool depthOnly) {
    const bool streamed = a.stream >= 0;
    if (streamed != (b.stream >= 0)) return false;
    if (!streamed && !SameGeometry(a, b)) return false;
    // Has to return before the materials are dereferenced below, since shadow casters have none.
    // In other passes both items need a material.
    if (depthOnly) return true;
    if (a.receiveShadows != b.receiveShadows || a.cull != b.cull || a.polygonOffset != b.polygonOffset) return false;
    if (streamed) return SameLook(*a.material, *b.material);
    // Only cached meshes compare submeshes; a stream's submesh is picked out later by AppendRun,
    // so different ones can merge.
    return a.submesh == b.submesh && SameSurface(*a.material, *b.material);
}

InstanceData InstanceOf(const DrawItem& item, bool withNormals) {
    InstanceData d{};
    std::memcpy(d.model, glm::value_ptr(item.model), sizeof d.model);
    if (withNormals) {
        // Keeps normals perpendicular to surfaces under uneven scale: a scale of (2, 1, 1) gives
        // factors (0.5, 1, 1). Without normals the field stays zero from the initialisation above.
        const glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(item.model)));
        std::memcpy(d.normal, glm::value_ptr(nm), sizeof d.normal);
    }
    const Color tint = item.material ? item.material->color : Color::White();
    const Vector2 scale = item.material ? item.material->mainTextureScale : Vector2(1.0f);
    const Vector2 offset = item.material ? item.material->mainTextureOffset : Vector2(0.0f);
    const float st[4] = {scale.x, scale.y, offset.x, offset.y};
    const float c[4] = {tint.r, tint.g, tint.b, tint.a};
    std::memcpy(d.tint, c, sizeof d.tint);
    std::memcpy(d.texST, st, sizeof d.texST);
    return d;
}

// For items A, B, A with A and B unlike, anyOrder yields two batches, A twice and B once;
// otherwise three, because the second A may not move ahead of B.
void PlanBatches(const std::vector<DrawItem>& items, bool depthOnly, bool anyOrder, StreamPack& streams,
                 std::vector<InstanceData>& instances, std::vector<Batch>& batches) {
    std::vector<std::vector<const DrawItem*>> members;
    std::vector<const DrawItem*> heads;
    // Batches by geometry (streams all under one key), so an item only compares itself with
    // the batches of its own geometry.
    std::unordered_map<const void*, std::vector<size_t>> byGeometry;
    static const char kStreams = 0;
    for (const DrawItem& item : items) {
        size_t found = members.size();
        if (anyOrder) {
            const void* key = item.stream >= 0 ? static_cast<const void*>(&kStreams)
                              : item.geometry >= 0
                                  ? reinterpret_cast<const void*>(static_cast<intptr_t>(item.geometry) * 2 + 1)
                                  : static_cast<const void*>(item.cachedMesh.get());
            std::vector<size_t>& candidates = byGeometry[key];
            for (size_t b : candidates)
                if (SameDraw(*heads[b], item, depthOnly)) {
                    found = b;
                    break;
                }
            // Without a match, found is already the index that the new batch receives below.
            if (found == members.size()) candidates.push_back(found);
        } else if (!heads.empty() && SameDraw(*heads.back(), item, depthOnly)) {
            found = heads.size() - 1;
        }
        if (found == members.size()) {
            members.emplace_back();
            heads.push_back(&item);
        }
        members[found].push_back(&item);
    }
    // Instances are written only once the grouping is complete, because a batch's copies must lie
    // side by side in the array while its members may be scattered through the items.
    for (size_t b = 0; b < members.size(); ++b) {
        Batch batch;
        batch.item = heads[b];
        batch.first = instances.size();
        if (heads[b]->stream >= 0) {
            batch.streamed = true;
            batch.count = 1;
            batch.indexFirst = streams.indices().size();
            for (const DrawItem* item : members[b])
                batch.indexCount += streams.AppendRun(item->stream, item->submesh);
            // One instance serves the whole merged run: the members share one look and their
            // vertices are already in world space.
            instances.push_back(InstanceOf(*heads[b], !depthOnly));
        } else {
            batch.count = members[b].size();
            for (const DrawItem* item : members[b]) instances.push_back(InstanceOf(*item, !depthOnly));
        }
        batches.push_back(batch);
    }
}

}  // namespace engine
