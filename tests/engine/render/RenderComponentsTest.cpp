/*
 * Checks the engine's drawing components through the geometry and state they hand out. Mesh
 * builders are judged by counts, normals and triangle winding, and a skinned mesh by where its
 * vertices land as bones move. Line, projector and text components are asked directly for their
 * strip or quad corners, so expected values follow from plain arithmetic. The tests share the
 * world fixture, and a frame is run only where a destroyed object has to be gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace {

using engine::MeshBuilder;
using engine::Object;
using engine::Vector3;

class RenderTest : public testutil::TestWorld {};

TEST_F(RenderTest, BuildersGiveUnitOutwardNormalsAndMatchingCounts) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::Mesh> mesh;
        size_t vertices;  // 0: not checked
        bool closed;      // outward normals: dot(normal, vertex - centre) >= 0
    };
    // The expected counts follow from how each grid is cut. A box has 6 faces of 4 vertices, 24 in
    // all, since corners are not shared between faces. A sphere of 12 by 8 has one extra column
    // and row, 13 * 9. The cylinder has two side rows of 17 plus 18 for each cap, and a plane cut
    // in 3 has 4 * 4.
    const Case cases[] = {
        {"box", MeshBuilder::Box(Vector3(1, 2, 3)), 24, true},
        {"sphere", MeshBuilder::Sphere(1.0f, 12, 8), 13 * 9, true},
        {"capsule", MeshBuilder::Capsule(0.5f, 2.0f, 10, 4), 11 * 10, true},
        {"cylinder", MeshBuilder::Cylinder(0.5f, 1.0f, 16), 17 * 2 + 2 * 18, true},
        {"ring", MeshBuilder::RingSector(1.0f, 2.0f, 0.0f, 90.0f, 8), 9 * 2, false},
        {"plane", MeshBuilder::Plane(2.0f, 2.0f, 3), 16, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Mesh& m = *c.mesh;
        if (c.vertices) {
            EXPECT_EQ(m.vertices.size(), c.vertices);
        }
        // These must stop the test on failure, because the checks below index by vertex and assume
        // whole triangles.
        ASSERT_EQ(m.normals.size(), m.vertices.size());
        ASSERT_EQ(m.uv.size(), m.vertices.size());
        for (const Vector3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f);
        const auto tris = m.triangles();
        ASSERT_FALSE(tris.empty());
        ASSERT_EQ(tris.size() % 3, 0u);
        for (size_t i = 0; i < tris.size(); i += 3) {
            const Vector3 a = m.vertices[tris[i]], b = m.vertices[tris[i + 1]], d = m.vertices[tris[i + 2]];
            // The cross product of two edges follows the winding order, so this tests the triangle
            // indices rather than the stored normals.
            const Vector3 face = glm::cross(b - a, d - a);
            const Vector3 mid = (a + b + d) / 3.0f;
            if (c.closed) {
                // The small negative tolerance also lets a zero-area triangle through, whose cross
                // product is zero.
                EXPECT_GE(glm::dot(face, mid - m.bounds.center), -1e-6f) << "triangle " << i / 3;
            } else {
                EXPECT_GT(face.y, 0.0f);
            }
        }
    }
}

TEST_F(RenderTest, SkinWeightsSumToOneAndBonesDeformTheMesh) {
    auto mesh = MeshBuilder::Capsule(0.3f, 2.0f);
    // Three bones split the height of 2 into parts of 2/3, with centres at -2/3, 0 and 2/3. The
    // bones created below must stand exactly there, or the bind pose check would see a deformed
    // mesh.
    MeshBuilder::SkinAlongY(*mesh, 3);
    ASSERT_EQ(mesh->boneWeights.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->bindposes.size(), 3u);
    for (const auto& w : mesh->boneWeights) {
        EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1.0f, 1e-5f);
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(w.boneIndex[k] >= 0 && w.boneIndex[k] < 3);
    }

    Object* root = Object::Create("Skin");
    std::vector<engine::Transform*> bones;
    const float centres[3] = {-2.0f / 3.0f, 0.0f, 2.0f / 3.0f};
    for (float y : centres) {
        Object* b = Object::Create("Bone", &root->transform());
        b->transform().SetLocalPosition(Vector3(0, y, 0));
        bones.push_back(&b->transform());
    }
    auto* smr = root->AddComponent<engine::SkinnedMeshRenderer>();
    smr->sharedMesh = mesh;
    smr->SetBones(bones);
    std::vector<Vector3> p, n;
    // With root at the origin and the bones at their bind positions, each bone matrix cancels its
    // bind pose, so world positions equal the mesh's own vertices.
    smr->SkinToWorld(p, n);
    for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(glm::distance(p[i], mesh->vertices[i]), 0.0f, 1e-4f);  // bind pose
    for (auto* b : bones) b->Translate(Vector3(1, 0, 0));
    smr->SkinToWorld(p, n);
    // All bones moved by the same 1 along x, so any blend whose weights sum to one moves a vertex
    // by exactly 1.
    for (size_t i = 0; i < p.size(); ++i) EXPECT_NEAR(p[i].x - mesh->vertices[i].x, 1.0f, 1e-4f);
    // A gone bone leaves its vertices to the other influences or the renderer's own transform.
    engine::Object::Destroy(&bones[2]->object());
    // Destroy takes effect at the end of a frame, so the renderer's entry reads null only after
    // this one. The local bones vector still holds the old pointer and is not used again.
    Frames(1);
    EXPECT_EQ(smr->bones()[2], nullptr);
    smr->SkinToWorld(p, n);
    EXPECT_EQ(p.size(), mesh->vertices.size());
}

TEST_F(RenderTest, LinePositionsAreWorldOrLocalAndTheStripFacesTheViewer) {
    auto* line = Object::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({Vector3(0, 0, 0), Vector3(2, 0, 0), Vector3(4, 0, 0)});
    line->transform().SetPosition(Vector3(0, 1, 0));
    // World space is the default: the object's height of 1 is not added until useWorldSpace is
    // switched off.
    EXPECT_EQ(line->WorldPosition(1), Vector3(2, 0, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->WorldPosition(1), Vector3(2, 1, 0));
    // Shrinking to two drops the third point, so index 5 is out of range and point 1 must keep its
    // value.
    line->SetPositionCount(2);
    EXPECT_EQ(line->positionCount(), 2);
    line->SetPosition(5, Vector3(9));  // ignored
    EXPECT_EQ(line->GetPosition(1), Vector3(2, 0, 0));

    line->startWidth = 0.2f;
    line->endWidth = 0.6f;
    engine::Mesh strip;
    // The line is still in local space, so it runs from (0, 1, 0) to (2, 1, 0) and the viewer sits
    // straight in front of its middle. Each point yields a pair of vertices, set apart by the
    // width there: 0.2 at the start and 0.6 at the end.
    line->BuildStrip(Vector3(1, 1, -10), strip);
    ASSERT_EQ(strip.vertices.size(), 4u);
    EXPECT_NEAR(glm::distance(strip.vertices[0], strip.vertices[1]), 0.2f, 1e-4f);
    EXPECT_NEAR(glm::distance(strip.vertices[2], strip.vertices[3]), 0.6f, 1e-4f);
    // Seen from -z, the strip spreads along y (across the line, in the view plane).
    EXPECT_NEAR(std::fabs(strip.vertices[1].y - strip.vertices[0].y), 0.2f, 1e-4f);
    EXPECT_EQ(strip.triangles().size(), 6u);
}

TEST_F(RenderTest, MaterialGivesAPerRendererCopyAndSharedMaterialStaysShared) {
    auto shared = std::make_shared<engine::Material>();
    auto* a = Object::Create("A")->AddComponent<engine::MeshRenderer>();
    auto* b = Object::Create("B")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first material() call gives this renderer its own copy, so the offset is written there
    // and not into the shared material.
    a->material()->mainTextureOffset = engine::Vector2(0, -0.3f);
    // A second call must return the same copy. A new one each time would lose earlier edits.
    EXPECT_EQ(a->material(), a->material());
    EXPECT_NE(a->sharedMaterial(), shared);
    EXPECT_EQ(b->sharedMaterial(), shared);
    EXPECT_EQ(shared->mainTextureOffset, engine::Vector2(0.0f));
    // After the copy is made, sharedMaterial() on the same renderer returns that copy, offset
    // included.
    EXPECT_EQ(a->sharedMaterial()->GetTextureOffset("_MainTex"), engine::Vector2(0, -0.3f));
}

TEST_F(RenderTest, ProjectorQuadLiesOnTheGroundWhereItsAxisMeetsIt) {
    Object* o = Object::Create("Marker");
    o->transform().SetPosition(Vector3(2, 3, 4));
    o->transform().SetEulerAngles(Vector3(90, 0, 0));  // straight down
    auto* p = o->AddComponent<engine::Projector>();
    p->orthographicSize = 0.5f;
    Vector3 q[4];
    ASSERT_TRUE(p->GroundQuad(q));
    const Vector3 centre = (q[0] + q[1] + q[2] + q[3]) / 4.0f;
    EXPECT_NEAR(centre.x, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.z, 4.0f, 1e-4f);
    // The looser tolerance leaves room for a quad lying slightly off the ground.
    EXPECT_NEAR(centre.y, 0.0f, 0.02f);
    // orthographicSize is half the side, so 0.5 gives an edge of 1.
    EXPECT_NEAR(glm::distance(q[0], q[1]), 1.0f, 1e-4f);
    o->transform().SetEulerAngles(Vector3(-90, 0, 0));  // pointing up: nothing below
    EXPECT_FALSE(p->GroundQuad(q));
}

TEST_F(RenderTest, TextMeshQuadFollowsAnchorAndLineCount) {
    auto* t = Object::Create("Label")->AddComponent<engine::TextMesh>();
    Vector3 q[4];
    t->LocalQuad(q);
    EXPECT_EQ(q[0], Vector3(0.0f));  // empty text
    t->text = "Tumble";
    t->fontSize = 10;
    t->characterSize = 1.0f;
    t->LocalQuad(q);
    // Corners 0 and 3 are the top and bottom of the left edge, and corner 1 is the top right.
    EXPECT_NEAR(q[0].y - q[3].y, 1.0f, 1e-4f);  // one line = characterSize × fontSize / 10
    EXPECT_NEAR(q[0].x + q[1].x, 0.0f, 1e-4f);   // centred
    EXPECT_GT(q[1].x, q[0].x);
    t->text = "Tumble\n派对";
    t->anchor = engine::TextAnchor::UpperLeft;
    t->LocalQuad(q);
    EXPECT_NEAR(q[0].y, 0.0f, 1e-4f);
    EXPECT_NEAR(q[0].x, 0.0f, 1e-4f);
    // The upper left corner is now the origin and the text has two lines of height 1, so the
    // bottom lies at -2.
    EXPECT_NEAR(q[3].y, -2.0f, 1e-4f);
    ASSERT_TRUE(t->Picture());
    EXPECT_GT(t->Picture()->width, 0);
}

}  // namespace
