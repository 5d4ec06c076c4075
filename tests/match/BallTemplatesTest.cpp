/*
 * Builds ball and effect objects from templates registered in code and checks them against the
 * layer constants and the packaged ball tables. The fixture registers the ball templates anew for
 * each test; the tests then instantiate them by look number or through static members, and step
 * the world where particles or table readers need frames to work. The table test joins its sources
 * by key: a catalogue item's id leads to its kind, and the kind's two move types lead to physics
 * rows.
 */
#include <set>
#include <string>

#include "TestWorld.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "core/XmlLoader.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/Handle.h"
#include "records/BallCatalogue.h"
#include "records/ShopXMLloadManager.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "match/BallTemplates.h"

using namespace tumble;

namespace {

class MatchBallTemplates : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterBallTemplates();
    }
};

TEST_F(MatchBallTemplates, EveryBallLookIsAHeldBallWithItsMarkers) {
    // Both ends of the range count. The ASSERT checks guard the pointers used after them, so a
    // look that fails one ends the test there, while a failed EXPECT lets the loop go on.
    for (int n = kFirstBallLook; n <= kLastBallLook; ++n) {
        engine::Object* ball = PrefabTemplates::GetBallPrefab(n).Instantiate();
        ASSERT_TRUE(ball) << n;
        // A held ball hits nobody until its flight arms it.
        EXPECT_EQ(ball->tag(), names::kTagCanCatch) << n;
        EXPECT_EQ(ball->layer(), names::kLayerCanCatch) << n;
        auto* body = ball->GetComponent<engine::Rigidbody>();
        ASSERT_TRUE(body) << n;
        EXPECT_FALSE(body->useGravity()) << n;
        EXPECT_TRUE(ball->GetComponent<engine::SphereCollider>()) << n;
        EXPECT_TRUE(ball->GetComponent<engine::MeshRenderer>()) << n;
        // The aim start has to be child 0, since it is fetched by index; the trail is found by
        // name, so its place among the children is free.
        ASSERT_GE(ball->transform().childCount(), 2) << n;
        EXPECT_EQ(ball->transform().GetChild(0)->object().name(), names::kBallAimStart) << n;
        engine::Transform* trail = ball->transform().Find(names::kBallTrail);
        ASSERT_TRUE(trail) << n;
        EXPECT_FALSE(trail->object().activeSelf()) << n;
    }
}

TEST_F(MatchBallTemplates, LandingEffectsBurstOnceAndRemoveThemselves) {
    PrefabTemplates::LoadAll();
    for (const PrefabTemplates::Template* effect :
         {&PrefabTemplates::BallSmoke, &PrefabTemplates::BallDust, &PrefabTemplates::BallStar}) {
        // The handle turns false once its object is destroyed, which is how the last check sees
        // the removal. The plain particle system pointer must not be used after that.
        engine::Handle<engine::Object> made = effect->Instantiate();
        ASSERT_TRUE(made) << effect->path();
        auto* ps = made->GetComponent<engine::ParticleSystem>();
        ASSERT_TRUE(ps) << effect->path();
        Frames(2);
        EXPECT_GT(ps->particleCount(), 0) << effect->path();
        Frames(90);  // 1.5 s: longer than any particle lives
        EXPECT_FALSE(made) << effect->path();
    }
}

TEST_F(MatchBallTemplates, BallLayersStayOutOfTheWalkableMask) {
    for (int layer : {names::kLayerBall, names::kLayerCanCatch, names::kLayerWater, names::kLayerBattery}) {
        EXPECT_EQ(names::kStepUpLayersTower & (1 << layer), 0) << layer;
        for (int taken : {names::kLayerDefault, names::kLayerIgnoreLadder, names::kLayerGround, names::kLayerPlayer1,
                          names::kLayerBall1})
            EXPECT_NE(layer, taken);
    }
    // A set drops duplicates, so four entries mean that no two of these layers share a number.
    const std::set<int> distinct{names::kLayerBall, names::kLayerCanCatch, names::kLayerWater, names::kLayerBattery};
    EXPECT_EQ(distinct.size(), 4u);
}

// The packaged tables and the looks made in code must agree: every catalogue ball has its kind,
// its physics as thrown and as fired, and a template.
TEST_F(MatchBallTemplates, PackagedBallTablesCoverTheCatalogue) {
    engine::Object* readers = engine::Object::Create("Readers");
    readers->AddComponent<ShopXMLloadManager>();
    readers->AddComponent<AllBallLoader>();
    readers->AddComponent<BallDataLoader>();
    Frames(3);
    // The message is evaluated only when the assertion fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(XmlLoader::FailedReads().empty()) << XmlLoader::FailedReads().front();
    ASSERT_FALSE(ShopXMLloadManager::sop1.empty());

    bool anySticky = false;
    for (const auto& item : ShopXMLloadManager::sop1) {
        const std::optional<AllBallDataInfo> kind = AllBallLoader::GetAllBallDataInfo(item->ItemId);
        ASSERT_TRUE(kind) << item->ItemId;
        EXPECT_TRUE(kind->function == AllBallDataInfo::kFunctionNormal || kind->function == AllBallDataInfo::kFunctionSticky)
            << item->ItemId;
        anySticky = anySticky || kind->function == AllBallDataInfo::kFunctionSticky;
        EXPECT_GE(kind->time, 0.0f) << item->ItemId;
        for (int type : {kind->moveType, kind->moveType2}) {
            const std::optional<BallDataInfo> physics = BallDataLoader::GetBallDataInfo(type);
            ASSERT_TRUE(physics) << item->ItemId << " type " << type;
            EXPECT_GT(physics->Mass, 0.0f) << type;
        }
        EXPECT_TRUE(BallCatalogue::GetBallPrefab(item.get())) << item->iconPath;
    }
    EXPECT_TRUE(anySticky);
    // Each catalogue item has found its kind by now, so with distinct item ids equal counts also
    // rule out a kind row that no catalogue item uses.
    EXPECT_EQ(AllBallLoader::Count(), ShopXMLloadManager::sop1.size());
}

}  // namespace
