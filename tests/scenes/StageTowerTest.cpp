#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/MyFootCollision.h"
#include "arena/TowerAim.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "characters/Body.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "match/BallFactory.h"
#include "match/GameController.h"
#include "match/StartGame.h"
#include "scenes/Scenes.h"
#include "arena/TowerMatch.h"
#include "match/UIController.h"
#include <algorithm>

namespace {

using engine::Object;
using engine::Vector3;
namespace names = tumble::names;

// The tower mode's stage as the game ships it.
class StageTowerTest : public testutil::TestWorld {};

TEST_F(StageTowerTest, InTheTowerModeThePlayerMountsFromThePadAndFiresByLiftingTheFinger) {
    engine::Preferences::SetInt("PlayerGameModel", 3);
    engine::Preferences::SetInt("PlayerGame3", 1);  // played before: no introduction
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
    tumble::GameController* game = nullptr;
    for (int i = 0; i < 1500; ++i) {
        Frames(1, 0.02f);
        game = tumble::GameController::Instance.Get();
        if (game && game->gameState() == 1 && tumble::StartGame::instance && tumble::StartGame::instance->readyGamesIsGO)
            break;
    }
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->gameState(), 1);
    tumble::TowerController* tower = game->towerController.Get();
    ASSERT_NE(tower, nullptr);
    Object* pad = tumble::TowerGearController::instance->GetOpenTowerGear();
    ASSERT_NE(pad, nullptr) << "the tower mode offers the pad";
    tumble::Body* body = game->player->GetComponentInChildren<tumble::Body>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetComponent<tumble::MyFootCollision>(), nullptr) << "the player's body carries the pad sensor";

    // The pad put under the standing player: the gauge fills in 2 s.
    const Vector3 feet = body->transform().position();
    pad->transform().SetPosition(Vector3(feet.x, 0.0f, feet.z));
    for (int i = 0; i < 200 && !tower->getHoldPlayer(); ++i) Frames(1, 0.02f);
    ASSERT_NE(tower->getHoldPlayer(), nullptr);
    EXPECT_EQ(tower->getHoldSelfPlayer(), game->player.Get());
    EXPECT_EQ(game->gameState(), 2);
    EXPECT_EQ(game->FireType, 2);
    EXPECT_EQ(game->mainCamera.Get(), game->playerCamera->GetComponent<engine::Camera>());

    // A second later the lift of the finger on the drag panel fires a cannon ball.
    Frames(60, 0.02f);
    Object* panel = Object::Find(names::kTowerControlPanel);
    ASSERT_NE(panel, nullptr);
    auto* drag = panel->GetComponent<tumble::TowerControlPanel>();
    ASSERT_NE(drag, nullptr);
    engine::ui::PointerEventData up;
    drag->OnPointerUp(up);
    auto* cannon = tower->GetComponent<tumble::BallFactory>();
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->ballList.size(), 1u);

    // The battery gold flies to the coin panel showing as many coins as it has for the gain.
    tumble::UIController* hud = tumble::UIController::instance.Get();
    ASSERT_NE(hud, nullptr);
    engine::Transform& coins = hud->conPanel->transform();
    int before = coins.childCount();
    for (int n : {3, 12}) {
        SCOPED_TRACE(n);
        tumble::TowerMatch::Get().GoldFlight(n, Vector3(0.0f, 1.0f, 4.0f));
        ASSERT_EQ(coins.childCount(), before + 1);
        engine::Transform* image = coins.GetChild(coins.childCount() - 1);
        int shown = 0;
        for (engine::Transform* c : image->children()) shown += c->object().activeSelf();
        EXPECT_EQ(shown, std::min(n, image->childCount()));
        // The image is gone once it has flown; the match's own hit gold may come and go meanwhile.
        engine::Handle<Object> flown(&image->object());
        Frames(60, 0.02f);
        EXPECT_FALSE(flown);
        before = coins.childCount();
    }
}

}  // namespace
