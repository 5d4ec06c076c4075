// The body reaches the match and the arena only through the links it is handed and
// FootContactReceiver; these cases hold the behaviour on both sides of that line.
#include <vector>

#include "TestWorld.h"
#include "arena/ArrowManager.h"
#include "arena/FallGearController.h"
#include "arena/PickupTemplates.h"
#include "arena/TowerController.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/IBody.h"
#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"
#include "match/GameController.h"
#include "match/MatchSide.h"
#include "scenes/BodyScene.h"

namespace {

using tumble::Body;
using tumble::BodyScene;
using tumble::GameController;

constexpr float kStep = 0.02f;

class MatchLinksTest : public testutil::TestWorld {
protected:
    void Steps(int n) { Frames(n, kStep); }
    /// A match controller around the scene's body, set among the parts of the body's match side.
    GameController* MakeMatch(BodyScene& scene) {
        auto* game = engine::Object::Create("Game")->AddComponent<GameController>();
        GameController::Instance = game;
        scene.side->parts.game = game;
        return game;
    }
};

// The tower arrow blinks while the player carries three balls and a tower stands free.
TEST_F(MatchLinksTest, TheTowerArrowBlinksOnlyForAFreeTowerAndThreeBalls) {
    struct Case {
        const char* name;
        bool hasTower;
        bool manned;
        int balls;
        bool blinks;
    };
    const Case cases[] = {
        {"free tower, three balls", true, false, 3, true},
        {"free tower, two balls", true, false, 2, false},
        {"manned tower", true, true, 3, false},
        {"no tower in this match", false, false, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        BodyScene scene = BodyScene::Create();
        Body& body = *scene.body;
        body.buffBulletCount = 2;
        body.AddBulletCount(c.balls, 0, -1);
        ASSERT_EQ(body.bulletCount(), c.balls);
        // The match's start reads the tower from the mode; the case decides it afterwards.
        GameController* game = MakeMatch(scene);
        Steps(1);
        game->isHasTower = c.hasTower;
        auto* tower = engine::Object::Create("Tower")->AddComponent<tumble::TowerController>();
        if (c.manned) tower->holdPlayer = engine::Object::Create("gunner");
        auto* arrows = engine::Object::Create("Arrows")->AddComponent<tumble::ArrowManager>();
        scene.side->parts.tower = tower;
        scene.side->parts.arrows = arrows;
        arrows->isBlink = !c.blinks;
        Steps(1);
        EXPECT_EQ(arrows->isBlink, c.blinks);
    }
}

// The feet report their contacts to the stage's trap, naming the player's body.
TEST_F(MatchLinksTest, FootContactsReachTheStagesTrap) {
    struct RecordingTrap : tumble::FallGearController {
        std::vector<tumble::IBody*> players;
        void OnMyCollisionStay(const engine::Collision&, tumble::IBody* player, tumble::IBody* bot) override {
            players.push_back(player);
            EXPECT_EQ(bot, nullptr);
        }
    };
    auto* trap = engine::Object::Create("Stage")->AddComponent<RecordingTrap>();
    BodyScene scene = BodyScene::Create();
    scene.side->parts.footTrap = trap;
    scene.body->SpawnAt(engine::Vector3(0.0f, 0.2f, 0.0f));
    for (int i = 0; i < 300 && trap->players.empty(); ++i) Steps(1);
    ASSERT_FALSE(trap->players.empty()) << "the feet never touched the floor";
    for (tumble::IBody* p : trap->players) EXPECT_EQ(p, scene.body);
}

// An eliminated player leaves the match's list, its character is hidden, and the match ends.
TEST_F(MatchLinksTest, AnEliminatedPlayerLeavesTheMatchAndEndsIt) {
    BodyScene scene = BodyScene::Create();
    scene.root->AddComponent<tumble::PlayerInfo>();  // the character root the body reports
    GameController* game = MakeMatch(scene);
    engine::Object* other = engine::Object::Create("bot");
    game->allPlayerList = {scene.root, other};
    scene.body->deadPlayer();
    ASSERT_EQ(game->allPlayerList.size(), 1u);
    EXPECT_EQ(game->allPlayerList[0].Get(), other);
    EXPECT_FALSE(scene.root->activeSelf());
    EXPECT_EQ(game->gameOverReason, 2);
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
}

}  // namespace

namespace {

// The jump pick-up's spring sits under the body and bounces each time the body jumps.
TEST_F(MatchLinksTest, EachJumpBouncesTheSpringUnderTheBody) {
    BodyScene scene = BodyScene::Create();
    Body& body = *scene.body;
    tumble::RegisterPickupTemplates();
    engine::Object* spring = engine::Assets::Instantiate(tumble::names::kSpringTemplate);
    ASSERT_NE(spring, nullptr);
    body.spring = spring;
    auto* anim = spring->GetComponent<engine::Animator>();
    Steps(25);  // settle on the floor
    ASSERT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(tumble::names::kSpringIdleState));
    scene.controls->jump = true;
    int jumps = 0;
    for (int i = 0; i < 60 && jumps == 0; ++i) {
        Steps(1);
        if (body.state == tumble::GameConstants::RoleState::Jump) ++jumps;
    }
    ASSERT_EQ(jumps, 1);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(tumble::names::kSpringState));
    EXPECT_NEAR(spring->transform().position().y, body.transform().position().y - 0.3f, 0.1f);
}

}  // namespace
