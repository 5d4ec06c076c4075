#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/CharacterTestUtil.h"
#include "ai/AIBody.h"
#include "ai/AIController3.h"
#include "ai/AIRole.h"
#include "arena/ArrowManager.h"
#include "arena/MyFootCollision.h"
#include "arena/TowerAim.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "characters/Body.h"
#include "characters/LineController.h"
#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Projector.h"
#include "engine/ui/Text.h"
#include "match/BallFactory.h"
#include "match/GameController.h"
#include "match/StartGame.h"
#include "scenes/Scenes.h"
#include "scenes/StageTower.h"
#include "arena/TowerMatch.h"
#include "match/UIController.h"
#include <algorithm>

namespace {

using engine::Object;
using engine::Vector3;
namespace names = tumble::names;

// The tower mode's stage as the game ships it.
class StageTowerTest : public testutil::TestWorld {
protected:
    // Plays the tower mode to GO and puts the pad under the standing player, who mounts.
    tumble::TowerController* Mount() {
        engine::Preferences::SetInt("PlayerGameModel", 3);
        engine::Preferences::SetInt("PlayerGame3", 1);  // played before: no introduction
        tumble::RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
        for (int i = 0; i < 1500; ++i) {
            Frames(1, 0.02f);
            game = tumble::GameController::Instance.Get();
            if (game && game->gameState() == tumble::RoundState::Playing && tumble::StartGame::instance &&
                tumble::StartGame::instance->readyGamesIsGO)
                break;
        }
        EXPECT_NE(game, nullptr);
        if (!game || game->gameState() != tumble::RoundState::Playing) return nullptr;
        tumble::TowerController* tower = game->towerController.Get();
        Object* pad = tumble::TowerGearController::instance->GetOpenTowerGear();
        EXPECT_NE(pad, nullptr) << "the tower mode offers the pad";
        tumble::Body* body = game->player->GetComponentInChildren<tumble::Body>();
        if (!tower || !pad || !body) return nullptr;
        EXPECT_NE(body->GetComponent<tumble::MyFootCollision>(), nullptr) << "the player's body carries the pad sensor";
        // The pad put under the standing player: the gauge fills in 2 s.
        const Vector3 feet = body->transform().position();
        pad->transform().SetPosition(Vector3(feet.x, 0.0f, feet.z));
        for (int i = 0; i < 200 && !tower->getHoldPlayer(); ++i) Frames(1, 0.02f);
        return tower->getHoldPlayer() ? tower : nullptr;
    }
    // Holds a key down for `frames` frames, then lets it go.
    void Hold(engine::KeyCode key, int frames) {
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, true);
        for (int i = 0; i < frames; ++i) {
            Frames(1, 0.02f);
            engine::Input::NewFrame();
        }
        engine::Input::InjectKey(key, false);
        Frames(1, 0.02f);
        engine::Input::NewFrame();
    }
    tumble::GameController* game = nullptr;
};

// The stage's tower reads the round from the match controller and writes it there, where the
// guarded setter keeps a finished match finished.
TEST_F(StageTowerTest, TheTowerSeesAndSetsTheMatchControllersRound) {
    using tumble::RoundState;
    Object* match = Object::Create("Match");
    auto* controller = Object::Create("Game", &match->transform())->AddComponent<tumble::GameController>();
    auto* hud = Object::Create("Hud")->AddComponent<tumble::UIController>();
    // The tower's answers are handed to the tower under the match's tower root.
    Object* towerRoot = Object::Create("TowerRoot");
    auto* cannon = Object::Create("Tower", &towerRoot->transform())->AddComponent<tumble::TowerController>();
    controller->towerRoot = towerRoot;
    tumble::AddTowerMatch(*match, *controller, *hud);
    tumble::TowerMatch& tower = tumble::TowerMatch::Of(cannon->towerMatch);
    EXPECT_EQ(tower.RoundState(), RoundState::BeforeReady);
    for (RoundState state : {RoundState::Ready, RoundState::Playing, RoundState::StickyDrag}) {
        controller->updateGameState(state);
        EXPECT_EQ(tower.RoundState(), state) << static_cast<int>(state);
    }
    for (RoundState state : {RoundState::PlayerTower, RoundState::BotTower, RoundState::Playing}) {
        tower.SetRoundState(state);
        EXPECT_EQ(controller->gameState(), state) << static_cast<int>(state);
    }
    controller->GameOver(1);
    tower.SetRoundState(RoundState::Playing);  // the camera's return after the end
    EXPECT_EQ(tower.RoundState(), RoundState::GameOver);
}

// The tower match gives every player's body the pad sensor, and gives it again to whatever
// takes the place of one it gave: a removed sensor, a rebuilt body, another player in the slot.
TEST_F(StageTowerTest, EveryPlayersBodyKeepsAPadSensorThroughRemovalsAndRebuilds) {
    Object* match = Object::Create("Match");
    auto* controller = Object::Create("Game", &match->transform())->AddComponent<tumble::GameController>();
    auto* hud = Object::Create("Hud")->AddComponent<tumble::UIController>();
    tumble::AddTowerMatch(*match, *controller, *hud);
    const auto addBody = [](Object& root) {
        Object* hips = Object::Create("Hips", &Object::Create("Ragdoll", &root.transform())->transform());
        return static_cast<tumble::IBody*>(hips->AddComponent<testutil::TestBody>());
    };
    const auto sensor = [](const tumble::IBody* body) { return body->GetComponent<tumble::MyFootCollision>(); };
    Object* first = Object::Create("Player");
    Object* second = Object::Create("Bot");
    tumble::IBody* firstBody = addBody(*first);
    tumble::IBody* secondBody = addBody(*second);
    controller->allPlayerList = {first, second};
    Frames(1);
    ASSERT_NE(sensor(firstBody), nullptr);
    ASSERT_NE(sensor(secondBody), nullptr);
    EXPECT_EQ(firstBody->myFootCollision.Get(), sensor(firstBody));
    Frames(3);
    EXPECT_EQ(firstBody->object().GetComponents<tumble::MyFootCollision>().size(), 1u) << "one sensor, however many frames";

    // The sensor removed: the body gets a new one.
    Object::Destroy(sensor(firstBody));
    Frames(2);
    EXPECT_NE(sensor(firstBody), nullptr);
    EXPECT_TRUE(firstBody->myFootCollision);

    // The body rebuilt elsewhere under the same player.
    Object::Destroy(&firstBody->object());
    Frames(1);
    firstBody = addBody(*first);
    Frames(1);
    EXPECT_NE(sensor(firstBody), nullptr) << "the rebuilt body";

    // The body moved out to another player: the one it left gets its new body fitted.
    Object* third = Object::Create("Late");
    secondBody->transform().parent()->SetParent(&third->transform());
    tumble::IBody* replacement = addBody(*second);
    Frames(1);
    EXPECT_NE(sensor(replacement), nullptr) << "the body that stayed with its player";

    // Another player in the first one's place, the first one's object among its own: the
    // newcomer's own body, first in its hierarchy, is the one fitted.
    Object* newcomer = Object::Create("Newcomer");
    tumble::IBody* newcomerBody = addBody(*newcomer);
    first->transform().SetParent(&newcomer->transform());
    controller->allPlayerList[0] = newcomer;
    Frames(1);
    EXPECT_NE(sensor(newcomerBody), nullptr) << "the newcomer's body";
}

TEST_F(StageTowerTest, InTheTowerModeThePlayerMountsFromThePadAndFiresByLiftingTheFinger) {
    tumble::TowerController* tower = Mount();
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->getHoldSelfPlayer(), game->player.Get());
    EXPECT_EQ(game->gameState(), tumble::RoundState::PlayerTower);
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
        tumble::TowerMatch::Of(tower->towerMatch).GoldFlight(n, Vector3(0.0f, 1.0f, 4.0f));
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

// While the player mans the tower its hidden body's line to the tower is hidden too; when the
// hold ends the player is flung off the tower onto the arena beside it, plays on with every
// life, and its line shows again, down on the floor with the body.
TEST_F(StageTowerTest, TheHoldsEndFlingsThePlayerOntoTheArenaBesideTheTower) {
    tumble::TowerController* tower = Mount();
    ASSERT_NE(tower, nullptr);
    Frames(60, 0.02f);
    tumble::Body* body = game->player->GetComponentInChildren<tumble::Body>();
    ASSERT_NE(body, nullptr);
    const tumble::PlayerInfo* info = game->player->GetComponentInChildren<tumble::PlayerInfo>();
    ASSERT_NE(info, nullptr);
    const int lives = info->Life();
    Object* line = body->LineRender.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_FALSE(line->activeInHierarchy()) << "the hidden gunner's line to the tower is hidden with it";
    tower->GetDownHoldPlayer(true);
    float highest = 0.0f;
    for (int i = 0; i < 8 * 50; ++i) {
        Frames(1, 0.02f);
        highest = std::max(highest, body->transform().position().y);
        ASSERT_NE(body->state, tumble::IBody::RoleState::Spawning) << "the player fell off the arena at frame " << i;
    }
    EXPECT_FALSE(body->isOnTower);
    EXPECT_GT(highest, 3.0f) << "the body is thrown off the tower";
    EXPECT_LT(highest, 15.0f);
    const Vector3 at = body->transform().position();
    const Vector3 centre = game->towerRoot->transform().position();
    EXPECT_LT(std::hypot(at.x - centre.x, at.z - centre.z), 10.0f);
    EXPECT_LT(at.y, 1.0f) << "on the floor";
    EXPECT_EQ(info->Life(), lives);
    EXPECT_TRUE(line->activeInHierarchy()) << "back on the floor, the body draws its line again";
}

// The gunner sees the cannon's dotted arc from the cannon to the marker's landing point, and it
// follows the marker as the aim moves.
TEST_F(StageTowerTest, TheGunnerSeesTheCannonsArcFollowTheAim) {
    tumble::TowerController* tower = Mount();
    ASSERT_NE(tower, nullptr);
    Frames(60, 0.02f);
    Object* marker = tower->rojector ? &tower->rojector->object() : nullptr;
    ASSERT_NE(marker, nullptr);
    auto* line = marker->GetComponent<tumble::LineController>();
    ASSERT_NE(line, nullptr);
    const engine::Camera* gunnerView = game->mainCamera.Get();
    ASSERT_NE(gunnerView, nullptr);
    auto seen = [&] {
        std::vector<Vector3> dots;
        for (const auto& dot : line->lineList)
            if (dot && dot->activeInHierarchy() && (gunnerView->cullingMask & (1 << dot->layer())))
                dots.push_back(dot->transform().position());
        return dots;
    };
    for (engine::KeyCode key : {engine::KeyCode::None, engine::KeyCode::LeftArrow, engine::KeyCode::W}) {
        SCOPED_TRACE(static_cast<int>(key));
        if (key != engine::KeyCode::None) Hold(key, 30);
        Frames(1, 0.02f);
        const std::vector<Vector3> dots = seen();
        ASSERT_GE(dots.size(), 3u) << "the gunner sees no arc";
        const Vector3 cannon = line->beginObject->transform().position();
        const Vector3 land = marker->transform().position();
        EXPECT_EQ(line->endPos, Vector3(land.x, 1.6f, land.z));
        // The first dot leaves the cannon; the dots run on towards the landing point.
        EXPECT_LT(glm::length(dots.front() - cannon), 2.0f);
        auto flat = [](const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); };
        for (size_t i = 1; i < dots.size(); ++i) EXPECT_LT(flat(dots[i], land), flat(dots[i - 1], land)) << i;
    }
}

// Without a finger: the arrows, WASD or a pad's stick move the aim marker and Return, K or pad B
// fire; the panel says so.
// Before the mount, from a save that never named the player: the board's rows carry every name,
// the player's the default one, and a dashed line runs from the body to the tower at head height,
// one point every two metres of the way, the last at the tower.
TEST_F(StageTowerTest, OnTheStageThePlayerSeesItsNameAndItsLineToTheTower) {
    engine::Preferences::SetInt("PlayerGameModel", 3);
    engine::Preferences::SetInt("PlayerGame3", 1);
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
    ASSERT_TRUE(StepUntil([&] { return (game = tumble::GameController::Instance.Get()) && game->gameState() == tumble::RoundState::Ready; }, 30.0f));
    ASSERT_GE(game->markList.size(), 5u);
    int named = 0, player = 0;
    for (size_t i = 0; i < 5; ++i) {
        const auto* row = game->markList[i].Get();
        const auto* text = row ? row->GetComponent<engine::ui::Text>() : nullptr;
        named += text && !text->text().empty() ? 1 : 0;
        player += text && text->text() == names::kDefaultPlayerName ? 1 : 0;
    }
    EXPECT_EQ(named, 5) << "every row named during the count-down";
    EXPECT_EQ(player, 1);

    ASSERT_TRUE(StepUntil([&] { return game->gameState() == tumble::RoundState::Playing; }, 10.0f));
    Frames(2, 0.02f);
    tumble::Body* body = game->player->GetComponentInChildren<tumble::Body>();
    ASSERT_NE(body, nullptr);
    Object* line = body->LineRender.Get();
    ASSERT_NE(line, nullptr) << "the player's template gives the body its line";
    EXPECT_TRUE(line->activeInHierarchy());
    const auto* strip = line->GetComponent<engine::LineRenderer>();
    ASSERT_NE(strip, nullptr);
    const Vector3 at = body->transform().position();
    const Vector3 tower = game->towerRoot->transform().position();
    const float d = std::hypot(tower.x - at.x, tower.z - at.z);
    ASSERT_EQ(strip->positionCount(), static_cast<int>(std::floor(d * 0.5f)));
    if (strip->positionCount() > 0) {
        const Vector3 last = strip->GetPosition(strip->positionCount() - 1);
        EXPECT_NEAR(last.x, tower.x, 0.05f);
        EXPECT_NEAR(last.z, tower.z, 0.05f);
        EXPECT_FLOAT_EQ(last.y, 2.0f);
    }
}

TEST_F(StageTowerTest, TheKeyboardAimsAndFiresTheCannon) {
    tumble::TowerController* tower = Mount();
    ASSERT_NE(tower, nullptr);
    Frames(60, 0.02f);  // the cannon is ready a second after mounting
    Object* panel = Object::Find(names::kTowerControlPanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->activeInHierarchy());
    engine::Transform* hint = panel->transform().Find(names::kTowerKeysHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->object().activeInHierarchy());
    auto* label = hint->object().GetComponentInChildren<engine::ui::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text().find("K"), std::string::npos);

    Object* marker = tower->rojector ? &tower->rojector->object() : nullptr;
    ASSERT_NE(marker, nullptr);
    for (engine::KeyCode key : {engine::KeyCode::LeftArrow, engine::KeyCode::D}) {
        SCOPED_TRACE(static_cast<int>(key));
        const Vector3 before = marker->transform().position();
        Hold(key, 30);
        EXPECT_GT(glm::length(marker->transform().position() - before), 0.5f) << "the key did not move the aim";
    }
    // The bots' aim lines, aimed at the tower, pass right before the gunner's camera: it leaves
    // their dots out.
    const engine::Camera* gunnerView = game->mainCamera.Get();
    ASSERT_NE(gunnerView, nullptr);
    EXPECT_EQ(gunnerView->cullingMask & (1 << names::kLayerWater), 0);

    // A controller: the left stick aims as the keys do.
    engine::Input::InjectPadConnected(0, true);
    const Vector3 before = marker->transform().position();
    engine::Input::InjectPadAxis(0, engine::PadAxis::LeftY, 1.0f);
    Frames(30, 0.02f);
    engine::Input::InjectPadAxis(0, engine::PadAxis::LeftY, 0.0f);
    engine::Input::InjectPadConnected(0, false);
    EXPECT_GT(glm::length(marker->transform().position() - before), 0.5f) << "the pad's stick did not move the aim";

    auto* cannon = tower->GetComponent<tumble::BallFactory>();
    ASSERT_NE(cannon, nullptr);
    const size_t shots = cannon->ballList.size();
    Hold(engine::KeyCode::Return, 1);
    EXPECT_EQ(cannon->ballList.size(), shots + 1);
}

}  // namespace

namespace {

// The tower as the tower mode ships it: what is seen of it is the cannon the bots throw at and
// the tower arrow points at, and a player behind it shows through it.
TEST_F(StageTowerTest, TheCannonIsSeenThroughByThePlayerAimedAtByTheBotsAndPointedToByTheArrow) {
    engine::Preferences::SetInt("PlayerGameModel", 3);
    engine::Preferences::SetInt("PlayerGame3", 1);
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
    ASSERT_TRUE(StepUntil([&] {
        game = tumble::GameController::Instance.Get();
        return game && game->gameState() == tumble::RoundState::Playing && tumble::StartGame::instance &&
               tumble::StartGame::instance->readyGamesIsGO;
    }, 40.0f));
    Object* cannon = Object::Find(names::kCannonBatteryPao);
    ASSERT_NE(cannon, nullptr) << "the tower stage holds the cannon";
    EXPECT_EQ(cannon->layer(), names::kLayerSeeThrough);
    auto* seen = cannon->GetComponent<engine::Renderer>();
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(cannon->GetComponent<engine::Collider>(), nullptr) << "the camera's ray finds it by its collider";
    int brains = 0;
    for (const auto& h : game->allPlayerList) {
        const Object* root = h.Get();
        const auto* bot = root ? root->GetComponent<tumble::AIRole>() : nullptr;
        const auto* brain = bot ? dynamic_cast<const tumble::AIController3*>(bot->aiController.get()) : nullptr;
        if (!brain) continue;
        ++brains;
        EXPECT_EQ(brain->BatteryPao.Get(), cannon) << root->name();
    }
    EXPECT_EQ(brains, 4);

    // The play view looks along +x: a player standing right behind the tower is seen through it,
    // and out in the open again the tower is solid.
    tumble::Body* body = game->player->GetComponentInChildren<tumble::Body>();
    ASSERT_NE(body, nullptr);
    // The renderer blends a surface whose alpha is below 1 with the transparent draws, without
    // depth writes, and draws it solid again at alpha 1 (the screenshot test shows the picture).
    const auto alpha = [&] { return seen->material()->color.a; };
    body->SetPosition(Vector3(1.8f, 0.6f, 0.3f));
    ASSERT_TRUE(StepUntil([&] { return alpha() < 0.5f; }, 3.0f)) << "the tower hides the player behind it";
    EXPECT_NEAR(alpha(), 0.4f, 1e-4f);
    EXPECT_TRUE(seen->material()->blended()) << "the faded tower is drawn solid and still hides the player";
    body->SetPosition(Vector3(-5.0f, 0.6f, -4.0f));
    ASSERT_TRUE(StepUntil([&] { return alpha() > 0.99f; }, 3.0f)) << "the tower stays faded";
    EXPECT_FALSE(seen->material()->blended()) << "the restored tower is still drawn blended, without depth writes";

    // A bot mans the tower: the tower arrow points at the cannon.
    tumble::TowerController* tower = game->towerController.Get();
    Object* pad = tumble::TowerGearController::instance->GetOpenTowerGear();
    ASSERT_TRUE(tower && pad);
    tumble::AIBody* bot = nullptr;
    for (const auto& h : game->allPlayerList)
        if (Object* root = h.Get(); root && root->GetComponent<tumble::AIRole>())
            bot = bot ? bot : root->GetComponentInChildren<tumble::AIBody>();
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        if (!tower->getHoldPlayer()) {
            const Vector3 feet = bot->transform().position();
            pad->transform().SetPosition(Vector3(feet.x, 0.0f, feet.z));
        }
        return tower->getHoldPlayer() != nullptr;
    }, 10.0f)) << "the bot never mounted";
    Frames(2, 0.02f);
    tumble::ArrowManager* arrows = tumble::ArrowManager::instance.Get();
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->towerModelTarget.Get(), cannon);
}

// While the player mans the cannon the bots throw at it, and their balls strike it: each costs
// the gunner time.
TEST_F(StageTowerTest, WhileThePlayerMansTheCannonTheBotsBallsStrikeIt) {
    engine::Preferences::SetInt("MadelLevelId", 4);  // the medal that opens the tower mode
    tumble::TowerController* tower = Mount();
    ASSERT_NE(tower, nullptr);
    Object* cannon = Object::Find(names::kCannonBatteryPao);
    ASSERT_NE(cannon, nullptr);
    engine::Transform* batteryPart = tower->transform().Find(names::kTowerBattery);
    ASSERT_NE(batteryPart, nullptr);
    const auto* battery = batteryPart->object().GetComponent<tumble::BatteryController>();
    ASSERT_NE(battery, nullptr);
    // The hold is kept going: the gunner's time is given back every frame.
    ASSERT_TRUE(StepUntil([&] {
        tower->ResetHitTimes();
        return !battery->collisionIDs.empty() || !tower->getHoldPlayer();
    }, 60.0f)) << "no bot's ball struck the manned cannon in a minute";
    EXPECT_TRUE(tower->getHoldPlayer());
}

}  // namespace

namespace {

// The shell label counts the player's shots; when the hold runs out the gunner's panel goes and
// the stick and buttons come back at once; and a player who mounts again before the camera's
// return from the high view keeps the gunner's view and panel for that hold.
TEST_F(StageTowerTest, AHoldsEndGivesTheControlsBackAtOnceAndAQuickNewHoldKeepsTheGunnersView) {
    tumble::TowerController* tower = Mount();
    ASSERT_NE(tower, nullptr);
    tumble::UIController* hud = tumble::UIController::instance.Get();
    ASSERT_NE(hud, nullptr);
    Object* shells = hud->towerBullePanel.Get();
    ASSERT_TRUE(shells && hud->TowerControlPanel && hud->touchPanel);
    engine::Transform* label = shells->transform().Find("Text");
    ASSERT_NE(label, nullptr);
    const auto* text = label->object().GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(shells->activeSelf());
    EXPECT_NE(text->text().find(" 0"), std::string::npos) << text->text();
    Frames(60, 0.02f);
    Hold(engine::KeyCode::Return, 1);
    Hold(engine::KeyCode::Return, 1);
    EXPECT_NE(text->text().find(" 2"), std::string::npos) << text->text();

    tower->GetDownHoldPlayer(true);
    Frames(1, 0.02f);
    EXPECT_FALSE(hud->TowerControlPanel->activeSelf()) << "the gunner's panel stays after the hold";
    EXPECT_FALSE(shells->activeSelf());
    EXPECT_TRUE(hud->touchPanel->activeSelf()) << "no stick or buttons after the hold";

    // Flung off, the player is put back on the floor beside the pad and mounts again.
    float since = 0.02f;
    ASSERT_TRUE(StepUntil([&] { return (since += 0.02f) > 1.3f; }, 2.0f));
    tumble::Body* body = game->player->GetComponentInChildren<tumble::Body>();
    ASSERT_NE(body, nullptr);
    body->SetPosition(Vector3(-4.0f, 0.6f, -4.0f));
    Object* pad = tumble::TowerGearController::instance->GetOpenTowerGear();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(StepUntil([&] {
        since += 0.02f;
        if (!tower->getHoldPlayer()) {
            const Vector3 feet = body->transform().position();
            pad->transform().SetPosition(Vector3(feet.x, 0.0f, feet.z));
        }
        return tower->getHoldPlayer() != nullptr;
    }, 2.6f)) << "the player did not mount again";
    ASSERT_LT(since, 4.0f) << "mounted again only after the camera's return";
    ASSERT_TRUE(StepUntil([&] { return (since += 0.02f) > 5.0f; }, 3.0f));
    EXPECT_EQ(game->gameState(), tumble::RoundState::PlayerTower);
    EXPECT_EQ(game->mainCamera.Get(), game->playerCamera->GetComponent<engine::Camera>());
    EXPECT_TRUE(hud->TowerControlPanel->activeSelf());
    EXPECT_FALSE(hud->touchPanel->activeSelf());
}

}  // namespace
