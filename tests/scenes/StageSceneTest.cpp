#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "ai/AI.h"
#include "ai/AIBody.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "ai/AIStartGame.h"
#include "arena/ArrowManager.h"
#include "arena/GroudDownController.h"
#include "arena/StagePropController.h"
#include "arena/TowerController.h"
#include "characters/Body.h"
#include "characters/PlayerCamera.h"
#include "characters/RagdollBody.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "arena/TowerAim.h"
#include "arena/TowerGearController.h"
#include "match/CatchController.h"
#include "match/BallFactory.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/MatchContext.h"
#include "match/RandomPosition.h"
#include "match/ReadyGameController.h"
#include "match/PlayerBornPositionController.h"
#include "match/StartGame.h"
#include "match/UIController.h"
#include "match/readyStageRandom.h"
#include "records/MatchSetup.h"
#include "scenes/MatchChoices.h"
#include "scenes/BodyScene.h"
#include "scenes/LayerMatrix.h"
#include "scenes/Scenes.h"
#include "scenes/StageScene.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::StageLayout;
namespace names = tumble::names;

constexpr float kPi = 3.14159265358979f;

// Objects the match code finds by name may be inactive (the maps it has not chosen, the tower
// root, the hidden prop), which Object::Find does not see: this walks every root.
Object* FindAny(engine::Transform& t, const std::string& name) {
    if (t.object().name() == name) return &t.object();
    for (engine::Transform* c : t.children())
        if (Object* o = FindAny(*c, name)) return o;
    return nullptr;
}
Object* FindAny(const std::string& path) {
    const size_t slash = path.find('/');
    for (Object* root : Object::Roots()) {
        if (slash == std::string::npos) {
            if (Object* o = FindAny(root->transform(), path)) return o;
            continue;
        }
        if (root->name() != path.substr(0, slash)) continue;
        if (engine::Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->object();
    }
    return nullptr;
}

class StageSceneTest : public testutil::TestWorld {
protected:
    void Load(int index) {
        tumble::RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(index);
    }
    // One frame's physics step builds the static colliders into the simulation.
    void Settle() { Frames(2, 0.02f); }
    /// A fresh run of stage `index` with `seed`: the player's drop-in and ten seconds after it.
    void DropThePlayer(int index, int seed, tumble::Body*& body) {
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        tumble::SetMatchSeed(static_cast<uint64_t>(seed));
        // Mode 1 was played before: no introduction holds the match.
        engine::Preferences::SetInt("PlayerGame1", 1);
        Load(index);
        // A stage opened directly lets its match in once its tables are read.
        for (int i = 0; i < 50 && !(tumble::GameController::Instance && tumble::GameController::Instance->player); ++i)
            Frames(1, 0.02f);
        tumble::GameController* game = tumble::GameController::Instance.Get();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(game->player.Get(), nullptr);
        body = game->player->GetComponentInChildren<tumble::Body>();
        ASSERT_NE(body, nullptr);
        Frames(500, 0.02f);
    }
};

// ---------------------------------------------------------------------------------------------
// What the match code looks up

TEST_F(StageSceneTest, EveryObjectTheMatchLooksUpIsThereWithItsTagLayerAndComponent) {
    using Check = std::function<bool(Object&)>;
    struct Row {
        const char* path;
        bool active;
        const char* tag;  ///< nullptr: not checked
        int layer;        ///< -1: not checked
        Check has;
    };
    auto none = [](Object&) { return true; };
    auto children = [](int n) { return [n](Object& o) { return o.transform().childCount() == n; }; };
    auto areas = [](Object& o) {
        if (o.transform().childCount() < 1) return false;
        for (engine::Transform* c : o.transform().children())
            if (!c->object().GetComponent<engine::MeshFilter>()) return false;
        return true;
    };
    const Row rows[] = {
        {"map1", true, nullptr, -1, none},
        {"map2", false, nullptr, -1, none},
        {"map3", false, nullptr, -1, none},
        {"map1/floor1", true, names::kTagGround, names::kLayerIgnoreLadder,
         [](Object& o) { return o.transform().GetChild(0) && o.transform().GetChild(0)->childCount() == 9; }},
        {"map2/floor1", false, names::kTagGround, names::kLayerIgnoreLadder, none},
        {"map3/floor1", false, names::kTagGround, names::kLayerIgnoreLadder, none},
        {"map2/waterList", false, nullptr, -1, children(4)},
        {"map2/ringList", false, nullptr, -1, children(4)},
        {names::kBronPoint, true, nullptr, -1, none},
        {names::kMapCenter, true, nullptr, -1, [](Object& o) { return o.transform().position() == Vector3(0.0f); }},
        {names::kPlayArea, true, nullptr, -1,
         [](Object& o) { return o.GetComponent<engine::MeshFilter>() != nullptr; }},
        {names::kPlayerBorn, true, nullptr, -1,
         [&](Object& o) { return o.GetComponent<tumble::PlayerBornPositionController>() && areas(o); }},
        {names::kBornPositionController, true, nullptr, -1,
         [&](Object& o) { return o.GetComponent<tumble::BornPositionController>() && areas(o); }},
        {names::kReadyStagePosition, true, nullptr, -1, children(5)},
        {names::kStageCameraMark, true, nullptr, -1, children(2)},
        {names::kMainCamera, true, "MainCamera", -1,
         [](Object& o) { return o.GetComponent<engine::Camera>() != nullptr; }},
        {names::kPCamera, true, nullptr, -1,
         [](Object& o) {
             auto* pc = o.GetComponent<tumble::PlayerCamera>();
             auto* cam = o.GetComponent<engine::Camera>();
             return pc && cam && !cam->enabled() && pc->cameraPos1 && pc->cameraPos2;
         }},
        {names::kSunLight, true, nullptr, -1, none},
        // Scenery below and around the stage catches nothing: a body off the edge falls out.
        {names::kSea, true, nullptr, -1,
         [](Object& o) { return o.GetComponentsInChildren<engine::Collider>(true).empty(); }},
        {names::kSky, true, nullptr, -1,
         [](Object& o) { return o.GetComponentsInChildren<engine::Collider>(true).empty(); }},
        {names::kStageProp, false, names::kTagStageProp, -1,
         [](Object& o) {
             auto* c = o.GetComponent<engine::Collider>();
             return o.GetComponent<tumble::StagePropController>() && c && !c->enabled();
         }},
        {names::kTowerRoot, false, nullptr, -1, none},
        {"towerRoot/Tower", false, nullptr, -1,
         [](Object& o) { return o.GetComponent<tumble::TowerController>() != nullptr; }},
        {"towerRoot/Tower/cannonparent/TowerCamera", false, nullptr, -1, none},
        {"towerRoot/Tower/cannonparent/HighTowerCamera", false, nullptr, -1, none},
        {"towerRoot/Tower/playerpos", false, nullptr, -1, none},
        {names::kTowerModelPos, false, nullptr, -1, none},
        {"towerRoot/towerPads", false, nullptr, -1,
         [](Object& o) { return o.transform().childCount() == 6 && o.GetComponent<tumble::TowerGearController>(); }},
        {names::kStageBase, true, nullptr, names::kLayerTowerBase,
         [](Object& o) {
             auto* c = o.GetComponent<engine::Collider>();
             return c && c->isTrigger();
         }},
        {names::kCanvas, true, nullptr, -1,
         [](Object& o) { return o.GetComponent<tumble::UIController>() != nullptr; }},
        {names::kGameControllerObject, true, nullptr, -1,
         [](Object& o) { return o.GetComponent<tumble::GameController>() != nullptr; }},
        {names::kStartGameObject, true, nullptr, -1,
         [](Object& o) { return o.GetComponent<tumble::StartGame>() != nullptr; }},
        {names::kCatchManagerObject, true, nullptr, -1,
         [](Object& o) { return o.GetComponent<tumble::CatchManager>() != nullptr; }},
    };
    for (int index : {names::kStage1Index, names::kStage2Index}) {
        SCOPED_TRACE(index);
        Load(index);
        // The match root waits for the tables of a stage opened directly; here it has been let in.
        Frames(4, 0.02f);
        for (const Row& r : rows) {
            SCOPED_TRACE(r.path);
            Object* o = FindAny(r.path);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->activeInHierarchy(), r.active);
            if (r.tag) {
                EXPECT_EQ(o->tag(), r.tag);
            }
            if (r.layer >= 0) {
                EXPECT_EQ(o->layer(), r.layer);
            }
            EXPECT_TRUE(r.has(*o));
        }
        // The gear tiles: hidden, on the walkable ground layer the bodies' probe reads, tagged.
        Object* tiles = FindAny("map1/floor1/gearTiles");
        ASSERT_NE(tiles, nullptr);
        EXPECT_FALSE(tiles->activeSelf());
        for (engine::Transform* t : tiles->transform().children()) {
            // The gear stage gives a shown tile a box collider of the default size: it must
            // cover the tile as drawn, a thin slab at floor height.
            const engine::Bounds drawn = t->object().GetComponent<engine::MeshFilter>()->sharedMesh->bounds;
            EXPECT_EQ(drawn.size(), Vector3(1.0f));
            EXPECT_LT(t->lossyScale().y, 0.1f);
            EXPECT_NEAR(t->position().y - 0.5f * t->lossyScale().y, 0.0f, 0.01f);
            EXPECT_EQ(t->object().tag(), names::kTagEffectPos);
            EXPECT_EQ(t->object().layer(), names::kLayerIgnoreLadder);
            EXPECT_FALSE(t->object().activeSelf());
        }
        EXPECT_GE(Object::FindGameObjectsWithTag(names::kTagBrick).size(), 4u);
        EXPECT_EQ(Object::FindGameObjectsWithTag(names::kTagReadyStage).size(), 5u);
    }
}

TEST_F(StageSceneTest, MatchControllerHoldsTheStagesOwnObjects) {
    Load(names::kStage1Index);
    Frames(4, 0.02f);
    tumble::GameController* game = tumble::GameController::Instance.Get();
    ASSERT_NE(game, nullptr);
    struct Row {
        const char* what;
        Object* held;
        const char* name;
    };
    const Row rows[] = {
        {"Map1", game->Map1.Get(), names::kMap1},
        {"Map2", game->Map2.Get(), names::kMap2},
        {"Map3", game->Map3.Get(), names::kMap3},
        {"mapcenter", game->mapcenter.Get(), names::kMapCenter},
        {"canvas", game->canvas.Get(), names::kCanvas},
        {"towerRoot", game->towerRoot.Get(), names::kTowerRoot},
        {"playerCamera", game->playerCamera.Get(), names::kPCamera},
        {"stageProp", game->stageProp.Get(), names::kStageProp},
        {"stage", game->stage.Get(), names::kStageProp},
        {"projector", game->projector.Get(), "BlobShadowProjector"},
        {"towerController", game->towerController ? &game->towerController->object() : nullptr, names::kTower},
        {"towerList", game->towerList.size() == 1 ? game->towerList[0].Get() : nullptr, names::kTower},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.held, nullptr);
        EXPECT_EQ(r.held->name(), r.name);
    }
    // The HUD canvas is the one the HUD runs on.
    EXPECT_EQ(game->canvas.Get(), &tumble::UIController::instance->object());
    // Once the player is made, the match is seen through the player's own camera.
    ASSERT_TRUE(game->humanCamera);
    EXPECT_EQ(game->mainCamera.Get(), game->humanCamera.Get());
}

// ---------------------------------------------------------------------------------------------
// The floor

TEST_F(StageSceneTest, EveryRingIsCutIntoConvexGroundPiecesNamedByRing) {
    Load(names::kStage1Index);
    for (const char* map : {names::kMap1, names::kMap2, names::kMap3}) {
        SCOPED_TRACE(map);
        Object* root = FindAny(map);
        ASSERT_NE(root, nullptr);
        for (int ring = 1; ring <= StageLayout::kRingCount; ++ring) {
            SCOPED_TRACE(ring);
            const std::string name = names::kFloorPrefix + std::to_string(ring);
            int pieces = 0;
            for (engine::Transform* t : root->transform().children()) {
                Object& o = t->object();
                if (o.name() != name) continue;
                ++pieces;
                EXPECT_EQ(o.tag(), names::kTagGround);
                EXPECT_EQ(o.layer(), names::kLayerIgnoreLadder);
                auto* mc = o.GetComponent<engine::MeshCollider>();
                ASSERT_NE(mc, nullptr);
                EXPECT_TRUE(mc->convex());
                // Convex: no corner of the piece lies in front of any of its faces.
                const auto& mesh = *mc->sharedMesh();
                for (size_t f = 0; f + 2 < mesh.triangles.size(); f += 3) {
                    const Vector3 a = mesh.vertices[mesh.triangles[f]], b = mesh.vertices[mesh.triangles[f + 1]],
                                  c = mesh.vertices[mesh.triangles[f + 2]];
                    const Vector3 n = glm::cross(b - a, c - a);
                    float front = 0.0f, back = 0.0f;
                    for (const Vector3& v : mesh.vertices) {
                        const float d = glm::dot(n, v - a);
                        front = std::max(front, d);
                        back = std::min(back, d);
                    }
                    EXPECT_FALSE(front > 1e-4f && back < -1e-4f) << "face " << f / 3 << " has corners on both sides";
                }
            }
            EXPECT_EQ(pieces, StageLayout::PieceCount(ring));
        }
    }
}

// Rays straight down land on the ring their distance from the centre says, on every side, and
// the top of the floor is at height 0: the pieces tile the disc without gaps or overlaps beyond
// the cut, whatever their yaw.
TEST_F(StageSceneTest, RaysDownHitTheRingOfTheirRadiusAtFloorHeight) {
    Load(names::kStage1Index);
    Settle();
    auto ringAt = [](float r, float yawDeg, std::string* hitName, float* hitY) {
        const float a = yawDeg * kPi / 180.0f;
        engine::RaycastHit hit;
        const Vector3 from(r * std::sin(a), 5.0f, r * std::cos(a));
        if (!engine::Physics::Raycast(from, Vector3(0.0f, -1.0f, 0.0f), hit, 20.0f, 1 << names::kLayerIgnoreLadder) ||
            !hit.collider)
            return false;
        *hitName = hit.collider->object().name();
        *hitY = hit.point.y;
        return true;
    };
    for (int ring = 1; ring <= StageLayout::kRingCount; ++ring) {
        SCOPED_TRACE(ring);
        const std::string expected = names::kFloorPrefix + std::to_string(ring);
        const int count = StageLayout::PieceCount(ring);
        const float step = 360.0f / static_cast<float>(count);
        const float inner = StageLayout::OuterRadius(ring - 1), outer = StageLayout::OuterRadius(ring);
        struct Probe {
            float r;
            float yawOffset;  ///< degrees past a cut
        };
        // Across the middle of each piece; and just inside both edges where the edge meets a cut,
        // where the ring's polygon touches its circle.
        const Probe probes[] = {{0.5f * (inner + outer), 0.5f * step},
                                {inner + 0.06f, 1.5f},
                                {outer - 0.06f, 1.5f},
                                {outer - 0.06f, step - 1.5f}};
        for (int piece = 0; piece < count; ++piece)
            for (const Probe& p : probes) {
                if (ring == 1 && p.r < 0.2f) continue;
                std::string name;
                float y = 1.0f;
                const float yaw = step * static_cast<float>(piece) + p.yawOffset;
                ASSERT_TRUE(ringAt(p.r, yaw, &name, &y)) << "no floor at r=" << p.r << " yaw=" << yaw;
                EXPECT_EQ(name, expected) << "r=" << p.r << " yaw=" << yaw;
                EXPECT_NEAR(y, 0.0f, 0.012f);
            }
    }
    // Beyond the last ring there is nothing to stand on.
    std::string name;
    float y = 0.0f;
    EXPECT_FALSE(ringAt(StageLayout::OuterRadius(StageLayout::kRingCount) + 0.1f, 3.0f, &name, &y));
}

// The player drops in from high up at a spawn point of the draw; the landing guard takes the
// fall speed, so the body lands on a ring and stands (a drop straight into a slab used to leave it
// stuck inside on some draws), and standing up starts the ready count-down.
TEST_F(StageSceneTest, TheMatchsPlayerDropsOntoARingAndStandsWhereverItIsDrawn) {
    for (int seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        tumble::Body* body = nullptr;
        ASSERT_NO_FATAL_FAILURE(DropThePlayer(names::kStage1Index, seed, body));
        tumble::GameController* game = tumble::GameController::Instance.Get();
        const Vector3 at = body->transform().position();
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, 1.5f);
        EXPECT_EQ(body->LastGroundName.rfind(names::kFloorPrefix, 0), 0u) << body->LastGroundName;
        EXPECT_EQ(body->state, tumble::GameConstants::RoleState::Idle);
        EXPECT_NE(game->gameState(), tumble::RoundState::BeforeReady);
    }
}

// Some drops end on top of a magic box, which is no floor: the body must still come out of its
// drop and stand, or the round (which waits for the player to stand) never begins.
TEST_F(StageSceneTest, ADropOntoAMagicBoxStillStandsAndTheRoundBegins) {
    for (int stage : {names::kStage1Index, names::kStage2Index})
        for (int seed : {32, 36}) {
            SCOPED_TRACE("scene " + std::to_string(stage) + " seed " + std::to_string(seed));
            tumble::Body* body = nullptr;
            ASSERT_NO_FATAL_FAILURE(DropThePlayer(stage, seed, body));
            tumble::GameController* game = tumble::GameController::Instance.Get();
            EXPECT_NE(body->state, tumble::GameConstants::RoleState::Spawning);
            EXPECT_NE(game->gameState(), tumble::RoundState::BeforeReady) << "the round never began";
        }
}

// Spawn points are drawn anywhere in the areas' bounds: every corner must lie over the floor. The
// box and item areas shrink with the falling rings (2.55 once ring 12 is gone, 2.05 after ring
// 11) and must stay over the rings that are left.
TEST_F(StageSceneTest, SpawnAreasLieOverTheFloorAtEveryShrink) {
    Load(names::kStage1Index);
    auto farthest = [](Object& controller) {
        float r = 0.0f;
        for (engine::Transform* area : controller.transform().children()) {
            const engine::Bounds b = area->object().GetComponent<engine::MeshFilter>()->sharedMesh->bounds;
            for (float sx : {-1.0f, 1.0f})
                for (float sz : {-1.0f, 1.0f}) {
                    const Vector3 corner =
                        area->TransformPoint(b.center + Vector3(sx * b.extents.x, 0.0f, sz * b.extents.z));
                    r = std::max(r, std::hypot(corner.x, corner.z));
                }
        }
        return r;
    };
    Object* bodies = FindAny(names::kPlayerBorn);
    Object* boxes = FindAny(names::kBornPositionController);
    ASSERT_TRUE(bodies && boxes);
    // Bodies land inside ring 9, which never goes.
    EXPECT_LT(farthest(*bodies), StageLayout::OuterRadius(9) - 0.1f);
    EXPECT_LT(farthest(*boxes), StageLayout::OuterRadius(12) - 0.1f);
    struct Shrink {
        float scale;
        int ringsLeft;
    };
    for (const Shrink s : {Shrink{2.55f, 11}, Shrink{2.05f, 10}}) {
        SCOPED_TRACE(s.scale);
        boxes->transform().SetLocalScale(Vector3(s.scale, 1.0f, s.scale));
        EXPECT_LT(farthest(*boxes), StageLayout::OuterRadius(s.ringsLeft) - 0.1f);
    }
}

// ---------------------------------------------------------------------------------------------
// Layers, cameras, tables

TEST_F(StageSceneTest, LayerMatrixKeepsBallsApartAndTheAimDotsOutOfTheWay) {
    Load(names::kStage1Index);
    struct Pair {
        int a, b;
        bool ignored;
    };
    const Pair pairs[] = {
        {names::kLayerWater, names::kLayerDefault, true},
        {names::kLayerWater, names::kLayerPlayer1, true},
        {names::kLayerWater, names::kLayerBall, true},
        {names::kLayerWater, names::kLayerWater, true},
        {names::kLayerBall, names::kLayerBall, true},
        {names::kLayerBall, names::kLayerCanCatch, true},
        {names::kLayerCanCatch, names::kLayerCanCatch, true},
        // Balls still hit bodies and land on the floor and the battery; bodies still meet bodies.
        {names::kLayerBall, names::kLayerPlayer1, false},
        {names::kLayerBall, names::kLayerBall1, false},
        {names::kLayerCanCatch, names::kLayerPlayer1, false},
        {names::kLayerBall, names::kLayerIgnoreLadder, false},
        {names::kLayerBall, names::kLayerGround, false},
        {names::kLayerBall, names::kLayerBattery, false},
        {names::kLayerPlayer1, names::kLayerPlayer1, false},
        {names::kLayerBall1, names::kLayerIgnoreLadder, false},
        {names::kLayerBall1, names::kLayerTowerBase, false},
        // The landing guard meets the bodies only: their parts and their balls.
        {names::kLayerGuard, names::kLayerPlayer1, false},
        {names::kLayerGuard, names::kLayerBall1, false},
        {names::kLayerGuard, names::kLayerDefault, true},
        {names::kLayerGuard, names::kLayerIgnoreLadder, true},
        {names::kLayerGuard, names::kLayerBall, true},
        {names::kLayerGuard, names::kLayerCanCatch, true},
        {names::kLayerGuard, names::kLayerTowerBase, true},
        {names::kLayerGuard, names::kLayerGuard, true},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(std::to_string(p.a) + " x " + std::to_string(p.b));
        EXPECT_EQ(engine::Physics::GetIgnoreLayerCollision(p.a, p.b), p.ignored);
    }
}

TEST_F(StageSceneTest, OverviewCameraDrawsOnlyWhileNoOtherCameraDoes) {
    Load(names::kStage1Index);
    // No player is made, so no camera of the match's own comes in between.
    FindAny(names::kStartGameObject)->SetActive(false);
    Frames(1);
    engine::Camera* overview = FindAny(names::kMainCamera)->GetComponent<engine::Camera>();
    EXPECT_TRUE(overview->enabled());
    EXPECT_EQ(engine::Camera::main(), overview);

    Object* player = Object::Create("PlayerCam");
    auto* cam = player->AddComponent<engine::Camera>();
    Frames(1);
    EXPECT_FALSE(overview->enabled());

    // The match switches the player's camera off behind the result screen.
    player->SetActive(false);
    Frames(1);
    EXPECT_TRUE(overview->enabled());
    player->SetActive(true);
    cam->SetEnabled(false);
    Frames(1);
    EXPECT_TRUE(overview->enabled());
}

TEST_F(StageSceneTest, OpenedDirectlyItReadsItsTablesThenStartsTheMatchInModeOne) {
    tumble::GameData::IsNewPlayerHelp = true;
    Load(names::kStage1Index);
    Object* match = FindAny(names::kStage1Scene);
    ASSERT_NE(match, nullptr);
    EXPECT_FALSE(match->activeSelf());
    EXPECT_FALSE(tumble::GameController::Instance);
    EXPECT_EQ(engine::Preferences::GetInt("PlayerGameModel", 0), 1);

    Frames(6, 0.02f);
    EXPECT_TRUE(match->activeSelf());
    EXPECT_FALSE(tumble::LoadGameModeXML::AllGameMode.empty());
    EXPECT_FALSE(tumble::GameData::IsNewPlayerHelp) << "a match, not the training scene";
    EXPECT_TRUE(tumble::GameController::Instance);
}

TEST_F(StageSceneTest, AfterTheLoadingSceneTheMatchStartsAtOnceWithTheChosenMode) {
    // What the loading scene leaves behind: the persistent game data.
    Object* services = Object::Create(names::kGameServices);
    services->AddComponent<tumble::GameData>();
    Object::DontDestroyOnLoad(services);
    Frames(1);
    engine::Preferences::SetInt("PlayerGameModel", 3);
    Load(names::kStage2Index);
    Object* match = FindAny(names::kStage2Scene);
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match->activeSelf());
    EXPECT_EQ(engine::Preferences::GetInt("PlayerGameModel", 0), 3);
    // Only the stage's own gold table is read here.
    Object* readers = FindAny(names::kStageReaders);
    ASSERT_NE(readers, nullptr);
    EXPECT_EQ(readers->components().size(), 1u);
}

// The stage reads the lobby's choices into the match's setup as it is built: what the lobby
// writes afterwards waits for the next match.
TEST_F(StageSceneTest, TheMatchPlaysTheSetupReadWhenTheStageWasBuilt) {
    Object* services = Object::Create(names::kGameServices);
    services->AddComponent<tumble::GameData>();
    Object::DontDestroyOnLoad(services);
    Frames(1);
    engine::Preferences::SetInt("PlayerGameModel", 3);
    engine::Preferences::SetInt("cacheMap", 2);
    tumble::SetMatchSeed(11);
    Load(names::kStage1Index);
    engine::Preferences::SetInt("PlayerGameModel", 2);
    engine::Preferences::SetInt("cacheMap", 1);
    for (int i = 0; i < 50 && !(tumble::GameController::Instance && tumble::GameController::Instance->player); ++i)
        Frames(1, 0.02f);
    tumble::GameController* game = tumble::GameController::Instance.Get();
    ASSERT_NE(game, nullptr);
    const tumble::MatchSetup& setup = *game->context->setup();
    EXPECT_EQ(setup.mode, 3);
    EXPECT_EQ(setup.map, 2);
    EXPECT_EQ(setup.seed, 11u);
    EXPECT_EQ(game->PlayerGameModel, 3);
    EXPECT_EQ(game->rad, 2);
}

// A match draws from its own stream, seeded from its setup: two matches of one seed in one
// process play the same, however much else drew from the process-wide source before them, and
// another seed plays another match.
TEST_F(StageSceneTest, ASeedPlaysTheSameMatchWhateverWasDrawnBeforeItAndAnotherSeedAnother) {
    std::vector<std::vector<float>> runs;
    const struct {
        uint64_t seed;
        int drawnBefore;
    } plays[] = {{5, 0}, {5, 37}, {6, 0}};
    for (const auto& [seed, drawnBefore] : plays) {
        SCOPED_TRACE(std::to_string(seed) + " after " + std::to_string(drawnBefore));
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        engine::Random::Global().Seed(5);
        tumble::SetMatchSeed(seed);
        for (int i = 0; i < drawnBefore; ++i) engine::Random::Global().NextU64();  // the lobby's, another match's
        engine::Preferences::SetInt("PlayerGame1", 1);  // no introduction holds the match
        Load(names::kStage1Index);
        for (int i = 0; i < 50 && !(tumble::GameController::Instance && tumble::GameController::Instance->player); ++i)
            Frames(1, 0.02f);
        ASSERT_TRUE(tumble::GameController::Instance && tumble::GameController::Instance->player);
        Frames(600, 0.02f);  // the drop-in, the count-down and the first seconds of play
        std::vector<float> where;
        for (Object* root : Object::Roots())
            for (const tumble::RagdollBody* body : root->GetComponentsInChildren<tumble::RagdollBody>(true)) {
                const Vector3 at = body->transform().position();
                where.insert(where.end(), {at.x, at.y, at.z});
            }
        ASSERT_EQ(where.size(), 15u) << "the player and the four bots";
        runs.push_back(where);
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_NE(runs[0], runs[2]) << "seeds 5 and 6 played the same match";
}

// Every piece of a stage's match that draws is handed the stream of that match's context, by the
// scene builder or by whoever spawns it: none draws from a stream of its own, which would play
// the same whatever the seed. The pieces that ask what the mode needs are handed the mode played.
TEST_F(StageSceneTest, EveryPieceThatDrawsOrAsksTheModeIsHandedItsMatchsStreamAndMode) {
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        engine::Preferences::DeleteAll();
        engine::Preferences::SetInt("PlayerGameModel", mode);
        engine::Preferences::SetInt("PlayerGame" + std::to_string(mode), 1);  // no introduction
        Load(names::kStage1Index);
        for (int i = 0; i < 50 && !(tumble::GameController::Instance && tumble::GameController::Instance->player); ++i)
            Frames(1, 0.02f);
        ASSERT_TRUE(tumble::GameController::Instance && tumble::GameController::Instance->player);
        Frames(5, 0.02f);  // the bots' roles start and make their brains
        const std::shared_ptr<engine::Random> stream = tumble::GameController::Instance->context->randomStream();
        std::map<std::string, int> handed;
        auto check = [&](const std::string& what, const std::shared_ptr<engine::Random>& got) {
            EXPECT_EQ(got, stream) << what;
            ++handed[what];
        };
        auto each = [](auto tag, auto&& visit) {
            using T = typename decltype(tag)::type;
            for (Object* root : Object::Roots())
                for (T* c : root->template GetComponentsInChildren<T>(true)) visit(*c);
        };
        each(std::type_identity<tumble::RandomPosition>{}, [&](auto& c) { check("spawn area", c.draws.Handed()); });
        each(std::type_identity<tumble::PlayerBornPositionController>{}, [&](auto& c) { check("body spawner", c.draws.Handed()); });
        each(std::type_identity<tumble::BornPositionController>{}, [&](auto& c) { check("box spawner", c.draws.Handed()); });
        each(std::type_identity<tumble::readyStageRandom>{}, [&](auto& c) { check("ready stage", c.draws.Handed()); });
        each(std::type_identity<tumble::StartGame>{}, [&](auto& c) { check("bootstrap", c.draws.Handed()); });
        each(std::type_identity<tumble::Logic>{}, [&](auto& c) {
            check("spawner", c.draws.Handed());
            check("spawned bodies", c.bodyDraws);
        });
        each(std::type_identity<tumble::AIStartGame>{}, [&](auto& c) { check("bot names", c.draws.Handed()); });
        each(std::type_identity<tumble::AILogic>{}, [&](auto& c) { check("roster", c.draws.Handed()); });
        each(std::type_identity<tumble::ReadyGameController>{}, [&](auto& c) { check("ready speed", c.draws.Handed()); });
        each(std::type_identity<tumble::UIController>{}, [&](auto& c) { check("hud", c.draws.Handed()); });
        each(std::type_identity<tumble::CatchManager>{}, [&](auto& c) {
            check("box manager", c.draws.Handed());
            EXPECT_EQ(c.mode, mode) << "the boxes follow the mode played";
            for (const auto& box : c.catchList)
                if (const tumble::BallInfo* info = box.Get()) check("box", info->draws.Handed());
        });
        each(std::type_identity<tumble::BallFactory>{}, [&](auto& c) { check("cannon", c.draws.Handed()); });
        each(std::type_identity<tumble::BatteryController>{}, [&](auto& c) {
            check("battery", c.draws.Handed());
            EXPECT_EQ(c.mode, mode) << "the battery pays the mode's gold";
        });
        each(std::type_identity<tumble::ArrowManager>{}, [&](auto& c) {
            EXPECT_EQ(c.mode, mode) << "the arrows show the tower where the mode has one";
            ++handed["arrows"];
        });
        each(std::type_identity<tumble::RagdollBody>{}, [&](auto& c) { check("body", c.matchDraws.Handed()); });
        each(std::type_identity<tumble::AIBody>{}, [&](auto& c) { check("bot", c.botDraws.Handed()); });
        each(std::type_identity<tumble::AIRole>{}, [&](auto& c) {
            ASSERT_NE(c.aiController, nullptr);
            check("brain", c.aiController->draws.Handed());
            EXPECT_EQ(c.mode, mode) << "the brain is made for the mode played";
        });
        for (const char* what : {"spawn area", "body spawner", "box spawner", "ready stage", "bootstrap", "spawner",
                                 "bot names", "roster", "ready speed", "hud", "box manager", "box", "bot", "brain", "battery",
                                 "arrows"})
            EXPECT_GT(handed[what], 0) << what << ": none in the scene";
        EXPECT_EQ(handed["body"], 5) << "the player and the four bots";
        EXPECT_EQ(handed["cannon"], 1) << "the tower stands in every mode";
    }
}

TEST_F(StageSceneTest, TheCatcherEndsFreeBallsAndOnlyHidesTheRest) {
    // Nothing shows a hidden ball again: a match's worth of balls that fell off the stage would
    // stay in the scene, each with its aim dots, until the match ends.
    Load(names::kStage1Index);
    Settle();
    engine::Object* catcherObject = engine::Object::Find(names::kFloorCatcher);
    ASSERT_NE(catcherObject, nullptr);
    auto* catcher = catcherObject->GetComponent<tumble::GroudDownController>();
    ASSERT_NE(catcher, nullptr);
    auto ball = [](const char* name, engine::Transform* parent) {
        engine::Object* o = engine::Object::Create(name, parent);
        o->transform().SetPosition(Vector3(0.0f, 30.0f, 0.0f));
        o->AddComponent<engine::SphereCollider>();
        o->AddComponent<tumble::CatchController>();
        return o;
    };
    const engine::Handle<engine::Object> free = ball("free", nullptr);
    engine::Object* hand = engine::Object::Create("hand");
    hand->transform().SetPosition(Vector3(0.0f, 30.0f, 0.0f));
    const engine::Handle<engine::Object> held = ball("held", &hand->transform());
    engine::Object* plain = engine::Object::Create("plain");
    plain->transform().SetPosition(Vector3(0.0f, 30.0f, 0.0f));
    plain->AddComponent<engine::SphereCollider>();
    for (engine::Object* o : {free.Get(), held.Get(), plain}) catcher->OnTriggerEnter(*o->GetComponent<engine::Collider>());
    EXPECT_FALSE(free->activeSelf()) << "hidden at once";
    Frames(1, 0.02f);
    EXPECT_FALSE(free) << "a free ball is gone by the next frame";
    ASSERT_TRUE(held);
    EXPECT_FALSE(held->activeSelf()) << "a ball in a hand is only hidden";
    EXPECT_FALSE(plain->activeSelf()) << "what is not a ball is only hidden";
}

TEST_F(StageSceneTest, AFewFramesRunWithoutErrors) {
    for (int index : {names::kStage1Index, names::kStage2Index}) {
        SCOPED_TRACE(index);
        std::vector<std::string> errors;
        const int sink = engine::Log::AddSink([&errors](const engine::LogRecord& r) {
            if (r.level == engine::LogLevel::Error) errors.push_back(r.tag + ": " + r.message);
        });
        Load(index);
        Frames(60, 0.02f);
        engine::Log::RemoveSink(sink);
        for (const std::string& e : errors) ADD_FAILURE() << e;
    }
}

}  // namespace
