// Every stage is handed what its lower layers ask of the higher ones: the bodies' match hooks and
// the match's bots. A stage without a match gets stand-ins that answer the defaults.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIMatchBots.h"
#include "characters/Body.h"
#include "characters/CollisionProbe.h"
#include "characters/IBody.h"
#include "arena/ArrowManager.h"
#include "arena/TowerController.h"
#include "characters/MatchHooks.h"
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
#include "match/NewPlayerHelpController.h"
#include "match/MatchSideHooks.h"
#include "match/StartGame.h"
#include "scenes/BodyScene.h"
#include "scenes/Scenes.h"
#include "scenes/StageHooks.h"

namespace {

using tumble::MatchHooks;

class StageHooks : public testutil::TestWorld {};

// The match side answers every slot; the stand-in answers none, so every caller falls back to
// its default where the match side would answer otherwise.
TEST_F(StageHooks, TheStandInAnswersTheDefaultsWhereTheMatchSideAnswers) {
    EXPECT_EQ(tumble::MatchSideHooks().EmptySlots(), 0);
    EXPECT_TRUE(tumble::MatchSideHooks().forMatch);
    EXPECT_FALSE(MatchHooks::NoMatch().forMatch);
    EXPECT_GT(MatchHooks::NoMatch().EmptySlots(), 30);

    struct Case {
        const char* name;
        bool match;
        int handStatus;
        bool playing;
        bool hitRule;
    };
    const Case cases[] = {{"match side", true, 3, true, true}, {"no match", false, 1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        c.match ? tumble::HandMatchHooks() : tumble::HandNoMatchHooks();
        tumble::GameController::playerHandStatus = 3;
        tumble::Logic::gameState = tumble::GameConstants::GameState::Playing;
        tumble::BodyScene scene = tumble::BodyScene::Create();
        Frames(1, 0.02f);
        EXPECT_EQ(MatchHooks::PlayerHandStatus(), c.handStatus);
        EXPECT_EQ(MatchHooks::Ask(MatchHooks::Get().roundPlaying), c.playing);
        EXPECT_EQ(scene.body->GetComponent<tumble::CubeCollider>() != nullptr, c.hitRule) << "the ball root's hit rule";
    }
}

// Loads every registered scene and lets it run: wherever a body, a role, a sensor or a character
// camera runs, the scene's builder has handed over hooks, a scene with a match controller has the
// match side's and the bots', and every tower cannon and replay recorder has its answers.
TEST_F(StageHooks, EveryShippedSceneWithBodiesIsHandedItsHooks) {
    engine::LogCapture quiet;
    tumble::RegisterGameScenes();
    int scenes = 0, withBodies = 0, withMatch = 0, cannons = 0;
    for (int index = 0; index < 256; ++index) {
        if (!engine::SceneManager::Has(index)) continue;
        SCOPED_TRACE(index);
        ++scenes;
        engine::SceneManager::LoadSceneImmediate(index);
        Frames(30, 0.02f);
        const bool bodies = !engine::World::FindAll<tumble::IBody>(true).empty() ||
                            !engine::World::FindAll<tumble::Role>(true).empty() ||
                            !engine::World::FindAll<tumble::CollisionProbe>(true).empty() ||
                            !engine::World::FindAll<tumble::RoleCameraController>(true).empty();
        if (bodies) {
            ++withBodies;
            EXPECT_TRUE(MatchHooks::Handed()) << engine::SceneManager::GetActiveScene().name;
        }
        if (engine::World::FindFirst<tumble::GameController>(true)) {
            ++withMatch;
            EXPECT_EQ(&MatchHooks::Get(), &tumble::MatchSideHooks()) << engine::SceneManager::GetActiveScene().name;
        }
        // A bootstrap that makes a roster makes it through the bots, and the match controller
        // beside it tells them of GO and of the end.
        for (const tumble::StartGame* start : engine::World::FindAll<tumble::StartGame>(true)) {
            if (!start->enabled()) continue;
            EXPECT_EQ(start->bots, &tumble::AIMatchBots()) << engine::SceneManager::GetActiveScene().name;
            if (const auto* game = engine::World::FindFirst<tumble::GameController>(true))
                EXPECT_EQ(game->bots, &tumble::AIMatchBots()) << engine::SceneManager::GetActiveScene().name;
        }
        // Where a match or a training runs, every camera-facing prop finds its camera.
        if (engine::World::FindFirst<tumble::GameController>(true) ||
            engine::World::FindFirst<tumble::NewPlayerHelpController>(true)) {
            for (const tumble::Billborad* plate : engine::World::FindAll<tumble::Billborad>(true))
                EXPECT_EQ(plate->cameras, &tumble::MatchSideCameras()) << plate->object().name();
            for (const tumble::ArrowManager* arrows : engine::World::FindAll<tumble::ArrowManager>(true))
                EXPECT_EQ(arrows->cameras, &tumble::MatchSideCameras());
        }
        // A tower's cannon fires the tower's shots and knows the bots' ball looks.
        for (tumble::TowerController* tower : engine::World::FindAll<tumble::TowerController>(true)) {
            const auto* cannon = tower->GetComponent<tumble::BallFactory>();
            if (!cannon) continue;
            ++cannons;
            EXPECT_EQ(tower->fireShot, &tumble::BallFactory::FireFromTower);
            EXPECT_NE(cannon->botBallOf, nullptr);
        }
        if (const tumble::MyReplayRecorder* recorder = tumble::MyReplayRecorder::instance.Get())
            EXPECT_EQ(recorder->matchGate, &tumble::MatchReplayGate);
    }
    // The walk reached the stages, not just the lobby.
    EXPECT_GT(scenes, 10);
    EXPECT_GE(withBodies, 4);
    EXPECT_GE(withMatch, 2);
    EXPECT_GE(cannons, 2);
}

}  // namespace
