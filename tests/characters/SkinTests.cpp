/*
 * Checks how body vertices are bound to ragdoll bones by painted weights, and how a preset dresses
 * a ragdoll in a body and a hat. The fixture builds a painter from the rig planes; some tests ask
 * it for the weights of single points, others dress a ragdoll and look at the skinned result. The
 * routine that picks the strongest bones is tested alone, without a world. Bone numbers in the
 * expected values index the ragdoll's own bone list.
 */
#include <cmath>

#include "TestWorld.h"
#include "characters/BodySkin.h"
#include "characters/BoneWeightUtils.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "characters/RigPainter.h"
#include "characters/SkinModels.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using engine::Vector3;

class SkinTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The ragdoll, body and hat are all built from registered templates, so this has to come
        // before Dressed is called.
        tumble::RegisterRagdollTemplates();
        engine::Assets::RegisterTemplate("Prefabs/HumanDefaultBody",
                                         [](engine::Object& root) { tumble::BuildHumanDefaultBody(root, 13); });
        engine::Assets::RegisterTemplate("Prefabs/HumanHardHat", tumble::BuildHumanHardHat);
        holder = engine::Object::Create("Main");
        // The painter reads its volumes from the rig's transforms, so the rig must stand before
        // the painter is built from it.
        engine::Object* rig = tumble::BuildRigPlanes(*holder);
        painter = holder->AddComponent<tumble::RigPainter>();
        painter->BuildFromRagdollTemplate(rig->transform());
    }
    void TearDown() override {
        // Templates sit in a shared asset table, which is emptied here so that the next test
        // starts from its own registrations.
        engine::Assets::Clear();
        TestWorld::TearDown();
    }
    // Makes a ragdoll at the origin and applies the preset once. A test that applies it again is
    // therefore on its second time. The world keeps the object; the caller only borrows the
    // pointer.
    tumble::Ragdoll* Dressed() {
        engine::Object* ball = tumble::CreateBoundRagdoll(Vector3(0.0f));
        auto* ragdoll = ball->GetComponentInChildren<tumble::Ragdoll>();
        auto* skin = ragdoll->object().AddComponent<tumble::BodySkin>();
        skin->Init("Prefabs/HumanDefaultBody", "Prefabs/HumanHardHat", "", "");
        skin->ApplyPreset(true);
        return ragdoll;
    }
    engine::Object* holder = nullptr;
    tumble::RigPainter* painter = nullptr;
};

// Skinning blends bone transforms by these weights. A sum below one would pull a vertex towards
// the origin, a sum above one would push it away.
TEST_F(SkinTest, EveryBodyVertexWeightSumsToOne) {
    auto mesh = tumble::BuildHumanBodyMesh();
    // The lower bound also keeps the loop below from passing on an empty mesh.
    ASSERT_GT(mesh->vertexCount(), 2000);
    ASSERT_LT(mesh->vertexCount(), 4000);
    for (const Vector3& v : mesh->vertices) {
        const engine::BoneWeight w = painter->Map(v);
        EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1.0f, 1e-4f) << v.x << "," << v.y;
    }
}

TEST_F(SkinTest, PointsGoToTheirBone) {
    struct Case {
        Vector3 point;
        int bone;
    };
    // Left-side points are painted through the right side's volumes, mirrored.
    const Case cases[] = {
        {{0.0f, 1.0f, 0.0f}, 3},   {{0.0f, 0.7f, 0.05f}, 2},   {{0.0f, 0.48f, 0.0f}, 1},
        {{0.0f, 0.355f, 0.0f}, 0},  {{0.33f, 0.77f, 0.0f}, 12}, {{-0.33f, 0.77f, 0.0f}, 9},
        {{0.62f, 0.77f, 0.0f}, 13}, {{-0.75f, 0.77f, 0.0f}, 10}, {{0.09f, 0.17f, 0.0f}, 6},
        {{-0.09f, 0.17f, 0.0f}, 4}, {{0.09f, -0.1f, 0.0f}, 7},   {{-0.09f, -0.16f, 0.1f}, 5},
        {{0.0f, 5.0f, 0.0f}, 0},
    };
    for (const Case& c : cases) {
        const engine::BoneWeight w = painter->Map(c.point);
        EXPECT_EQ(w.boneIndex[0], c.bone) << c.point.x << "," << c.point.y;
        EXPECT_NEAR(w.weight[0], 1.0f, 1e-4f) << c.point.x << "," << c.point.y;
    }
}

// The strongest bones come first and are rescaled to sum to one: 0.5 and 0.25 total 0.75, which
// gives 2/3 for bone 0 and 1/3 for bone 2. Slots with no bone left to fill them keep weight 0.
TEST(SkinWeights, FindBestBonesAndSlots) {
    float weights[14] = {0.5f, 0.0f, 0.25f};
    const engine::BoneWeight w = tumble::BoneWeightUtils::FindBestBones(weights);
    EXPECT_EQ(w.boneIndex[0], 0);
    EXPECT_NEAR(w.weight[0], 2.0f / 3.0f, 1e-5f);
    EXPECT_EQ(w.boneIndex[1], 2);
    EXPECT_NEAR(w.weight[1], 1.0f / 3.0f, 1e-5f);
    EXPECT_EQ(w.weight[2], 0.0f);
    EXPECT_EQ(w.weight[3], 0.0f);
    // The picker zeroes an entry in the caller's array as it takes it, so the array has to be
    // filled again before another call.
    EXPECT_EQ(weights[0], 0.0f);
    engine::BoneWeight four;
    four.weight[3] = 0.7f;
    // Argument 7 reads the weight in slot 3, so the argument is not simply a slot number from 0 to
    // 3.
    EXPECT_EQ(tumble::BoneWeightUtils::GetWeight(four, 7), 0.7f);
}

TEST_F(SkinTest, RotatedForearmCarriesItsVertices) {
    tumble::Ragdoll* ragdoll = Dressed();
    auto* skinned = ragdoll->GetComponentInChildren<engine::SkinnedMeshRenderer>();
    ASSERT_NE(skinned, nullptr);
    std::vector<Vector3> before, after, normals;
    // The starting positions have to be taken before the bone is turned.
    skinned->SkinToWorld(before, normals);
    engine::Transform& forearm = ragdoll->bones[13]->transform();
    const Vector3 elbow = forearm.position();
    const engine::Quaternion turn = engine::Math3::AngleAxis(90.0f, Vector3(0, 0, 1));
    // Multiplying on the left turns the bone about the world's z axis, the same axis the expected
    // positions use.
    forearm.SetRotation(turn * forearm.rotation());
    skinned->SkinToWorld(after, normals);
    int moved = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        // Vertices between 0.4 and 0.6 are held to neither rule: there the upper arm passes into
        // the forearm, and weights may be shared between the two bones.
        if (before[i].x < 0.6f) {
            // The upper arm and the trunk stay put.
            if (before[i].x < 0.4f) {
                EXPECT_LT(engine::Math3::Distance(before[i], after[i]), 1e-4f);
            }
            continue;
        }
        ++moved;
        // Each vertex must swing rigidly about the elbow: one lying 0.1 out along x ends 0.1 above
        // it after the quarter turn.
        EXPECT_LT(engine::Math3::Distance(after[i], elbow + turn * (before[i] - elbow)), 1e-3f);
    }
    // Without this, a mesh with no vertices beyond 0.6 would pass unnoticed.
    EXPECT_GT(moved, 50);
}

TEST_F(SkinTest, PresetTwiceWearsOneHatAndOneBody) {
    tumble::Ragdoll* ragdoll = Dressed();
    auto* skin = ragdoll->GetComponent<tumble::BodySkin>();
    // Dressed has already applied the preset, so this second call must replace what is worn
    // instead of adding to it.
    skin->ApplyPreset(true);
    Frames(1);
    int hats = 0;
    // Hats hang directly under the head. Matching by the start of the name still counts a copy
    // whose name has a suffix.
    for (engine::Transform* child : ragdoll->partHead.transform->transform().children())
        if (child->object().name().starts_with("HumanHardHat")) ++hats;
    EXPECT_EQ(hats, 1);
    EXPECT_TRUE(ragdoll->hat);
    EXPECT_EQ(ragdoll->object().GetComponentsInChildren<engine::SkinnedMeshRenderer>().size(), 1u);
}

TEST_F(SkinTest, SkinTexturesAreRegisteredAndDiffer) {
    tumble::RegisterSkinTextures();
    std::vector<std::shared_ptr<engine::Image>> images;
    for (int id = 11; id <= 17; ++id) {
        auto image = engine::Assets::Load<engine::Image>("ShopMode/Skin" + std::to_string(id));
        ASSERT_NE(image, nullptr) << id;
        images.push_back(image);
    }
    // Compares each of the 21 pairs once, by image data and not by pointer, so two ids sharing one
    // picture would fail.
    for (size_t a = 0; a < images.size(); ++a)
        for (size_t b = a + 1; b < images.size(); ++b) EXPECT_NE(images[a]->rgba, images[b]->rgba) << a << " " << b;
}

}  // namespace
