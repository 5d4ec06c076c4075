/*
 * Checks how geometry is shared between equal meshes and how a list of draw items is grouped into
 * draws. The pool tests compare packed meshes by content and count users until the buffers are
 * handed back. The batch tests fill a list with cached items, which refer to a geometry by number,
 * and streamed items, whose vertices are appended to a common pack. They then plan the list and
 * compare the resulting groups, instance values and index ranges. Streams have to be added before
 * planning, since the plan reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/DrawBatches.h"
#include "engine/render/GeometryPool.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace {

using engine::Batch;
using engine::Color;
using engine::DrawItem;
using engine::GeometryPool;
using engine::InstanceData;
using engine::Material;
using engine::MeshBuilder;
using engine::PackMesh;
using engine::StreamPack;
using engine::Vector3;

TEST(GeometryPoolTest, MeshesOfTheSameContentShareOneGeometryAndAnyDifferenceKeepsThemApart) {
    GeometryPool pool;
    bool created = false;
    // Acquire returns the id of the geometry and tells through created whether the content was
    // new. The second call with an equal box gets the same id and only raises the user count to 2.
    const int box = pool.Acquire(PackMesh(*MeshBuilder::Box(Vector3(1.0f))), created);
    EXPECT_TRUE(created);
    EXPECT_EQ(pool.Acquire(PackMesh(*MeshBuilder::Box(Vector3(1.0f))), created), box);
    EXPECT_FALSE(created);
    EXPECT_EQ(pool.users(box), 2);

    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(engine::Mesh&);
    };
    const Case cases[] = {
        {"one vertex moved", [](engine::Mesh& m) { m.vertices[3].x += 1e-6f; }},
        {"one normal turned", [](engine::Mesh& m) { m.normals[0] = Vector3(0.6f, 0.8f, 0.0f); }},
        {"one vertex colour", [](engine::Mesh& m) { m.colors[5] = Color(1, 0, 0); }},
        {"one uv", [](engine::Mesh& m) { m.uv[7].y = 0.5f; }},
        {"two triangles swapped", [](engine::Mesh& m) {
             auto t = m.GetTriangles(0);
             // Exchanges indices 0-2 with 3-5. The surface stays the same, but the index order
             // differs, and that alone must keep the meshes apart.
             std::swap_ranges(t.begin(), t.begin() + 3, t.begin() + 3);
             m.SetTriangles(std::move(t));
         }},
        {"the same triangles in two submeshes", [](engine::Mesh& m) {
             auto t = m.GetTriangles(0);
             // The tail has to be copied out before the resize below cuts the list to its first
             // two triangles.
             std::vector<uint32_t> tail(t.begin() + 6, t.end());
             t.resize(6);
             m.SetTriangles(std::move(t), 0);
             m.SetTriangles(std::move(tail), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = MeshBuilder::Box(Vector3(1.0f));
        c.change(*mesh);
        const int other = pool.Acquire(PackMesh(*mesh), created);
        EXPECT_NE(other, box);
        EXPECT_TRUE(created);
        engine::GeometryBuffers freed;
        // This case is the only user of its geometry, so one release frees it. The pool is then
        // back to the plain box alone before the next case starts.
        EXPECT_TRUE(pool.Release(other, freed));
        // Nor would a hash that happened to agree join them: the content is compared in full.
        engine::PackedMesh changed = PackMesh(*mesh);
        // Forces a collision by giving the changed mesh the box's hash, so only the comparison of
        // the content can tell the two apart.
        changed.hash = pool.packed(box).hash;
        EXPECT_FALSE(pool.packed(box).SameContent(changed));
    }

    // The buffers go back with the last user, and the content is new again after that.
    pool.buffers(box).vao = 7;
    engine::GeometryBuffers freed;
    // Two Acquire calls gave the box two users, so the first release must keep it and the second
    // must return its buffers.
    EXPECT_FALSE(pool.Release(box, freed));
    EXPECT_TRUE(pool.Release(box, freed));
    EXPECT_EQ(freed.vao, 7u);
    EXPECT_EQ(pool.size(), 0u);
    pool.Acquire(PackMesh(*MeshBuilder::Box(Vector3(1.0f))), created);
    EXPECT_TRUE(created);
}

/// Items over two geometries and a few materials, planned as a pass would.
class DrawBatchesTest : public ::testing::Test {
protected:
    // Makes a new material on each call, so two calls with equal arguments give distinct objects.
    // Items that share a draw across such materials therefore do so by their values and not by
    // pointer.
    static std::shared_ptr<Material> Mat(const char* shader, Color color, std::shared_ptr<engine::Image> texture = nullptr) {
        auto m = std::make_shared<Material>(engine::Shader::Find(shader));
        m->color = color;
        m->mainTexture = std::move(texture);
        return m;
    }
    static DrawItem Cached(int geometry, std::shared_ptr<const Material> material, float x = 0.0f) {
        DrawItem item;
        item.geometry = geometry;
        // This must be read before the material is moved into the item below, as the pointer is
        // empty afterwards.
        item.cull = !material->transparent();  // as the renderer lists them
        item.material = std::move(material);
        // The matrix is stored by columns, so the fourth column holds the translation and its
        // first element is x.
        item.model[3][0] = x;
        return item;
    }
    DrawItem Streamed(std::shared_ptr<const Material> material, float x) {
        auto quad = MeshBuilder::Plane(1.0f, 1.0f);
        // The offset goes into the vertices themselves and the item's matrix is left alone, so
        // several streams can be drawn together without a matrix for each.
        for (Vector3& v : quad->vertices) v.x += x;
        streams.Add(PackMesh(*quad));
        DrawItem item;
        // The index of the stream just added: the count already includes it, so the first call
        // gives 0.
        item.stream = static_cast<int>(streams.streamCount()) - 1;
        item.material = std::move(material);
        item.cull = false;
        return item;
    }
    void Plan(bool depthOnly, bool anyOrder) {
        batches.clear();
        PlanBatches(items, depthOnly, anyOrder, streams, instances, batches);
    }
    /// The batches as the indices of their first items, with their copies.
    std::vector<std::pair<size_t, size_t>> Shape() const {
        std::vector<std::pair<size_t, size_t>> out;
        // Each batch points at an item inside the list, so the pointer difference is its index
        // there. The list must not be changed between Plan and this call, or the pointers would no
        // longer refer to it.
        for (const Batch& b : batches) out.emplace_back(static_cast<size_t>(b.item - items.data()), b.count);
        return out;
    }
    using Shapes = std::vector<std::pair<size_t, size_t>>;

    std::vector<DrawItem> items;
    StreamPack streams;
    std::vector<InstanceData> instances;
    std::vector<Batch> batches;
    // One image shared by the tests' textured materials, so that they agree on their texture.
    std::shared_ptr<engine::Image> picture = std::make_shared<engine::Image>(2, 2, Color::White());
};

TEST_F(DrawBatchesTest, OpaqueCopiesOfOneGeometryGoInOneDrawWithTheirOwnColourAndTiling) {
    auto red = Mat("Standard", Color(1, 0, 0));
    auto tiled = Mat("Standard", Color(0, 0, 1));
    tiled->mainTextureScale = engine::Vector2(4.0f, 2.0f);
    tiled->mainTextureOffset = engine::Vector2(0.5f, 0.25f);
    items = {Cached(1, red, 1.0f),
             Cached(2, red),                                          // another geometry
             Cached(1, tiled, 2.0f),                                  // joins the first batch
             Cached(1, Mat("Standard", Color(1, 0, 0), picture)),     // another texture
             Cached(1, Mat("Unlit/Color", Color(1, 0, 0))),           // another shader
             Cached(1, Mat("Standard", Color(0, 1, 0)), 3.0f)};
    Plan(false, true);
    // Items 0, 2 and 5 agree in geometry, shader and texture and form the batch {0, 3}, though
    // other items lie between them. Their colours and tiling differ, but those travel per copy.
    // Items 1, 3 and 4 each differ in one of the three and stay alone.
    EXPECT_EQ(Shape(), (Shapes{{0, 3}, {1, 1}, {3, 1}, {4, 1}}));
    // The first batch's copies in list order, each with its own matrix and material values.
    ASSERT_EQ(batches[0].first, 0u);
    const float expectedX[3] = {1.0f, 2.0f, 3.0f};
    const Color expectedTint[3] = {Color(1, 0, 0), Color(0, 0, 1), Color(0, 1, 0)};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Element 12 of the flat matrix is the x translation, the same value that Cached wrote to
        // model[3][0].
        EXPECT_EQ(instances[i].model[12], expectedX[i]);
        EXPECT_EQ(instances[i].tint[0], expectedTint[i].r);
        EXPECT_EQ(instances[i].tint[1], expectedTint[i].g);
        EXPECT_EQ(instances[i].tint[2], expectedTint[i].b);
    }
    // The scale is in the first two elements and the offset in the last two.
    EXPECT_EQ(instances[1].texST[0], 4.0f);
    EXPECT_EQ(instances[1].texST[1], 2.0f);
    EXPECT_EQ(instances[1].texST[2], 0.5f);
    EXPECT_EQ(instances[1].texST[3], 0.25f);
    // The red material set no tiling, so its copy must carry scale 1 and offset 0 and not the
    // values of its neighbour in the batch.
    EXPECT_EQ(instances[0].texST[0], 1.0f);
    EXPECT_EQ(instances[0].texST[2], 0.0f);
}

TEST_F(DrawBatchesTest, BlendedItemsShareADrawOnlyWithTheirNeighboursInTheOrder) {
    auto glass = Mat("Unlit/Transparent", Color(1, 1, 1, 0.5f));
    auto smoke = Mat("Unlit/Transparent", Color(1, 1, 1, 0.5f), picture);
    items = {Cached(1, glass), Cached(1, Mat("Unlit/Transparent", Color(0, 1, 0, 0.5f))), Cached(1, smoke), Cached(1, glass),
             Streamed(smoke, 0.0f), Streamed(smoke, 2.0f), Streamed(glass, 4.0f), Cached(1, glass), Streamed(smoke, 6.0f)};
    Plan(false, false);
    // Order counts here, so only adjacent items may join. Items 0 and 1 differ in colour alone and
    // share a draw. Item 3 looks like item 0, but the textured item 2 lies between them. Streams 4
    // and 5 merge into one batch, 6 has another texture, and 8 cannot reach back past 6 and 7.
    EXPECT_EQ(Shape(), (Shapes{{0, 2}, {2, 1}, {3, 1}, {4, 1}, {6, 1}, {7, 1}, {8, 1}}));
    // The merged streams draw both quads once, rebased onto the frame's vertices.
    const Batch& merged = batches[3];
    EXPECT_TRUE(merged.streamed);
    const size_t quad = 6;  // indices of one plane of one quad
    EXPECT_EQ(merged.indexCount, 2 * quad);
    for (size_t i = 0; i < merged.indexCount; ++i) {
        const uint32_t v = streams.indices()[merged.indexFirst + i];
        // The first quad lies below x = 1 and the second, shifted by 2, lies beyond it. So the
        // first six indices must lead to vertices of the first quad and the next six to the
        // second; indices left relative to their own stream would hit the first quad twice.
        EXPECT_EQ(streams.vertices()[v].pos[0] >= 1.0f, i >= quad) << "index " << i;
    }
}

TEST_F(DrawBatchesTest, StreamsMergeOnlyWithTheSameLookAndTheShadowPassDrawsThemAllAtOnce) {
    auto pink = Mat("Standard", Color(1.0f, 0.5f, 0.5f));
    auto blue = Mat("Standard", Color(0.5f, 0.5f, 1.0f));
    items = {Streamed(pink, 0.0f), Cached(1, pink), Streamed(blue, 2.0f), Streamed(pink, 4.0f)};
    Plan(false, true);
    // With any order allowed, the pink stream 3 joins stream 0 across the items between them. Blue
    // stays apart because a merged stream has no tint per copy: both pink streams use one
    // material. The count is 1 even for the merged batch, since it grows in indices (6 + 6 = 12)
    // and not in copies.
    EXPECT_EQ(Shape(), (Shapes{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(batches[0].indexCount, 12u);  // both pink streams
    EXPECT_EQ(batches[2].indexCount, 6u);

    // The shadow pass draws depth only: the looks do not count there.
    for (DrawItem& item : items) item.submesh = -1;
    Plan(true, true);
    // Streams 0, 2 and 3 now form one draw of 3 x 6 = 18 indices. The cached item still needs its
    // own, as its geometry is not in the stream pack.
    EXPECT_EQ(Shape(), (Shapes{{0, 1}, {1, 1}}));
    EXPECT_EQ(batches[0].indexCount, 18u);
}

}  // namespace
