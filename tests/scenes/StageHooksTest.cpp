// Every stage is handed what its lower layers ask of the higher ones: each body, control and
// arena piece the match it plays in, and the match's bots. A stage without a match hands none, so
// what is built there answers the defaults.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIMatchBots.h"
#include "characters/Body.h"
#include "characters/CollisionProbe.h"
#include "characters/IBody.h"
#include "arena/ArrowManager.h"
#include "arena/TowerAim.h"
#include "arena/TowerController.h"
#include "characters/FingerTouch.h"
#include "characters/MatchLinks.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "characters/ReplayRecorderGate.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/Billborad.h"
#include "core/MyReplayRecorder.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "match/BallFactory.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/MatchSide.h"
#include "match/NewPlayerHelpController.h"
#include "match/StartGame.h"
#include "scenes/BodyScene.h"
#include "scenes/Scenes.h"
#include "scenes/StageHooks.h"

namespace {

using tumble::Body;
using tumble::CubeCollider;
using tumble::MatchLinks;

class StageHooks : public testutil::TestWorld {};

// A stand-in match that notes what a body tells it.
struct TellingMatch : tumble::MatchRound, tumble::MatchScreen {
    std::vector<int> gameOvers;
    const tumble::IBody* pipsFor = nullptr;
    void gameOver(int reason) override { gameOvers.push_back(reason); }
    void bulletMaxChanged(const tumble::IBody& body) override { pipsFor = &body; }
};

bool HasHitRules(const Body& body) {
    const engine::Object* chest = body.ragdoll ? body.ragdoll->partChest.transform.Get() : nullptr;
    return body.GetComponent<CubeCollider>() && chest && chest->GetComponent<CubeCollider>();
}

// A body asks the match it was handed, not the class-wide one: spawned for a match it carries
// the match side's contact rules (its ragdoll was bound before the body was handed the match)
// and tells the match it is handed; a body built where no match was handed gets no rules and
// tells nobody.
TEST_F(StageHooks, ABodyAsksTheMatchItWasHanded) {
    tumble::BodyScene scene = tumble::BodyScene::Create();
    Body& body = *scene.body;
    EXPECT_TRUE(body.matchLinks.forMatch());
    EXPECT_TRUE(HasHitRules(body));

    TellingMatch told;
    tumble::MatchBalls balls;
    tumble::MatchStage stage;
    body.matchLinks = MatchLinks(told, balls, told, stage, nullptr);
    body.InitBulletMaxCount();
    body.deadPlayer();
    EXPECT_EQ(told.pipsFor, &body);
    EXPECT_EQ(told.gameOvers, std::vector<int>{2});

    engine::Object* loneBall = tumble::CreateBoundRagdoll(engine::Vector3(4.0f, 0.0f, 0.0f), nullptr);
    Body& lone = *loneBall->AddComponent<Body>();
    lone.Initialize();
    EXPECT_FALSE(lone.matchLinks.forMatch());
    EXPECT_FALSE(HasHitRules(lone));
    lone.deadPlayer();
    EXPECT_EQ(told.gameOvers.size(), 1u);
}

// Loads every registered scene and lets it run: wherever a match runs (a match controller, a
// player spawner or a training controller stands), every body, touch stick, arrow set and tower
// panel was handed the match side; elsewhere none was handed a match. A scene with a match
// controller has the match's bots and cameras, and every tower cannon and replay recorder has
// its answers.
TEST_F(StageHooks, EveryShippedSceneHandsItsMatchToWhatItBuilds) {
    engine::LogCapture quiet;
    tumble::RegisterGameScenes();
    int scenes = 0, withBodies = 0, withMatch = 0, cannons = 0;
    for (int index = 0; index < 256; ++index) {
        if (!engine::SceneManager::Has(index)) continue;
        SCOPED_TRACE(index);
        ++scenes;
        engine::SceneManager::LoadSceneImmediate(index);
        Frames(30, 0.02f);
        const std::string name = engine::SceneManager::GetActiveScene().name;
        const bool match = engine::World::FindFirst<tumble::GameController>(true) ||
                           engine::World::FindFirst<tumble::Logic>(true) ||
                           engine::World::FindFirst<tumble::NewPlayerHelpController>(true);
        const auto bodies = engine::World::FindAll<tumble::IBody>(true);
        if (!bodies.empty()) ++withBodies;
        for (const tumble::IBody* b : bodies) EXPECT_EQ(b->matchLinks.forMatch(), match) << name << " body";
        for (const tumble::FingerTouch* t : engine::World::FindAll<tumble::FingerTouch>(true))
            EXPECT_EQ(t->matchLinks.forMatch(), match) << name << " stick";
        for (const tumble::ArrowManager* a : engine::World::FindAll<tumble::ArrowManager>(true))
            EXPECT_EQ(a->matchLinks.forMatch(), match) << name << " arrows";
        for (const tumble::TowerControlPanel* p : engine::World::FindAll<tumble::TowerControlPanel>(true))
            EXPECT_EQ(p->matchLinks.forMatch(), match) << name << " tower panel";
        if (engine::World::FindFirst<tumble::GameController>(true)) {
            ++withMatch;
        }
        // A bootstrap that makes a roster makes it through the bots, and the match controller
        // beside it tells them of GO and of the end.
        for (const tumble::StartGame* start : engine::World::FindAll<tumble::StartGame>(true)) {
            if (!start->enabled()) continue;
            EXPECT_NE(start->bots, &tumble::MatchBots::NoBots()) << name;
            if (const auto* game = engine::World::FindFirst<tumble::GameController>(true)) {
                EXPECT_EQ(game->bots, start->bots) << name;
                ASSERT_TRUE(game->side) << name;
                EXPECT_EQ(game->bots, game->side->bots.get()) << name;
            }
        }
        // Where a match or a training runs, its controller owns the scene's match side, and
        // every body, control, camera-facing prop and arrow set answers to that side.
        const auto* game = engine::World::FindFirst<tumble::GameController>(true);
        const auto* training = engine::World::FindFirst<tumble::NewPlayerHelpController>(true);
        if (game || training) {
            const std::shared_ptr<tumble::MatchSide> side = game ? game->side : training->side;
            ASSERT_TRUE(side) << name;
            const tumble::MatchRound* round = side.get();
            for (const tumble::IBody* b : bodies)
                if (b->matchLinks.forMatch()) EXPECT_EQ(&b->matchLinks.round(), round) << name << " body";
            for (const tumble::FingerTouch* t : engine::World::FindAll<tumble::FingerTouch>(true))
                EXPECT_EQ(&t->matchLinks.round(), round) << name << " stick";
            for (const tumble::Billborad* plate : engine::World::FindAll<tumble::Billborad>(true))
                EXPECT_EQ(plate->cameras, side->cameras()) << plate->object().name();
            for (const tumble::ArrowManager* arrows : engine::World::FindAll<tumble::ArrowManager>(true)) {
                EXPECT_EQ(arrows->cameras, side->cameras());
                EXPECT_EQ(&arrows->matchLinks.round(), round) << name << " arrows";
            }
        }
        // A tower's cannon fires the tower's shots and knows the bots' ball looks.
        for (tumble::TowerController* tower : engine::World::FindAll<tumble::TowerController>(true)) {
            const auto* cannon = tower->GetComponent<tumble::BallFactory>();
            if (!cannon) continue;
            ++cannons;
            EXPECT_EQ(tower->fireShot, &tumble::BallFactory::FireFromTower);
            EXPECT_NE(cannon->botBallOf, nullptr);
        }
        if (const tumble::MyReplayRecorder* recorder = tumble::MyReplayRecorder::instance.Get()) {
            EXPECT_TRUE(recorder->matchGate) << name;
        }
    }
    // The walk reached the stages, not just the lobby.
    EXPECT_GT(scenes, 10);
    EXPECT_GE(withBodies, 4);
    EXPECT_GE(withMatch, 2);
    EXPECT_GE(cannons, 2);
}

}  // namespace
