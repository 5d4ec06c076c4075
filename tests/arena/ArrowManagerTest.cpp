// The screen-edge arrows on the match HUD as BuildMatchHud makes it, seen through a camera at
// the origin looking along +z: where a bot's arrow and the tower's arrow go for targets on
// screen, off each edge and behind the camera.
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AIRole.h"
#include "arena/ArrowManager.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "characters/GameConstants.h"
#include "characters/PlayerInfo.h"
#include "core/GameModeItem.h"
#include "core/GameModel.h"
#include "core/LoadGameModeXML.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/GameController.h"
#include "match/MatchSide.h"
#include "match/Logic.h"
#include "scenes/MatchHud.h"
#include "match/UIController.h"
#include "scenes/StageTower.h"

namespace {

using engine::Object;
using engine::Vector2;
using engine::Vector3;
using tumble::ArrowManager;
namespace names = tumble::names;

// The HUD canvas is 1080 × 1920 units; a bot's arrow is 64 units square, the tower's 80 and its
// icon 110.
constexpr float kHalfW = 540.0f, kHalfH = 960.0f;
constexpr float kBotEdgeX = kHalfW - 32.0f, kBotEdgeY = kHalfH - 32.0f;

class Arrows : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        game = Object::Create("Match")->AddComponent<tumble::GameController>();
        game->updateGameState(tumble::RoundState::Playing);
        Object* cam = Object::Create("Camera");
        game->mainCamera = cam->AddComponent<engine::Camera>();
        tumble::Logic::gameState = tumble::GameConstants::GameState::Playing;
        Object* root = Object::Create("Stage");
        // The match's side, holding its parts as the stage builder hands them.
        game->side = std::make_shared<tumble::MatchSide>();
        game->side->parts.game = game;
        tumble::BuildMatchHud(*root, *game->side);
        // The stage fills the template look-ups once the HUD has registered its own.
        tumble::PrefabTemplates::LoadAll();
        arrows = ArrowManager::instance.Get();
        ASSERT_NE(arrows, nullptr) << "the HUD carries the arrows";
        arrows->Start();
        arrows->StartUpdate();
    }

    /// A standing bot with lives left, signed up as bot number `index`.
    tumble::AIBody* AddBot(int index) {
        Object* root = Object::Create("Bot" + std::to_string(index));
        root->AddComponent<tumble::PlayerInfo>()->isAI = true;
        auto* role = root->AddComponent<tumble::AIRole>();
        role->skinIndex = index;
        auto* controls = root->AddComponent<tumble::AIBodyController>();
        auto* body = Object::Create("Ball", &root->transform())->AddComponent<tumble::AIBody>();
        role->human = body;
        role->controls = controls;
        body->player = role;
        body->controls = controls;
        body->isStandUp = true;
        arrows->SignupPlayer(body, index);
        return body;
    }

    Object* Child(const std::string& path) const {
        engine::Transform* t = arrows->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    static float Alpha(const Object* o) { return o->GetComponent<engine::ui::Image>()->color().a; }
    static Vector2 At(const Object* o) { return o->GetComponent<engine::ui::RectTransform>()->anchoredPosition(); }
    static float Roll(const Object* o) {
        float z = o->transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    static void ExpectNear(Vector2 got, Vector2 want) {
        EXPECT_NEAR(got.x, want.x, 0.5f);
        EXPECT_NEAR(got.y, want.y, 0.5f);
    }

    /// Mode 3 with a tower in the mode table, a free tower and its pad.
    void MakeTowerMode() {
        tumble::GameModeItem item;
        item.type = 3;
        item.cannon = 1;
        tumble::LoadGameModeXML::GameMode3.push_back(item);
        arrows->mode = 3;  // as the scene builder hands it
        tower = Object::Create("Tower")->AddComponent<tumble::TowerController>();
        game->side->parts.tower = tower;
        auto* pads = Object::Create("Pads")->AddComponent<tumble::TowerGearController>();
        pad = Object::Create("Pad", &pads->transform());
        pads->openTowerGear = pad;
    }

    tumble::GameController* game = nullptr;
    ArrowManager* arrows = nullptr;
    tumble::TowerController* tower = nullptr;
    Object* pad = nullptr;
};

TEST_F(Arrows, ABotsArrowHidesOnScreenAndSitsOnTheEdgeTowardItOtherwise) {
    tumble::AIBody* bot = AddBot(1);
    Object* arrow = Child("arrow2");
    Object* icon = Child("icon2");
    ASSERT_TRUE(arrow && icon);
    struct Case {
        const char* name;
        Vector3 at;
        bool shown;
        Vector2 position;  ///< where the arrow sits (checked when shown)
        float roll;        ///< its turn in degrees (checked when shown)
    };
    const Case cases[] = {
        {"on screen", {1, 1, 10}, false, {}, 0},
        {"off the right edge", {30, 0, 10}, true, {kBotEdgeX, 0}, 90},
        {"off the left edge", {-30, 0, 10}, true, {-kBotEdgeX, 0}, -90},
        {"off the top edge", {0, 30, 10}, true, {0, kBotEdgeY}, 180},
        {"off the bottom edge", {0, -30, 10}, true, {0, -kBotEdgeY}, 0},
        // Behind the camera a target is mirrored to just in front of it: one behind and to the
        // right points right, where a plain projection would point left.
        {"behind and to the right", {5, 0, -10}, true, {kBotEdgeX, 0}, 90},
        {"behind and above", {0, 5, -10}, true, {0, kBotEdgeY}, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bot->transform().SetPosition(c.at);
        arrows->Update();
        EXPECT_FLOAT_EQ(Alpha(arrow), c.shown ? 1.0f : 0.0f);
        EXPECT_FLOAT_EQ(Alpha(icon), c.shown ? 1.0f : 0.0f);
        if (!c.shown) continue;
        ExpectNear(At(arrow), c.position);
        EXPECT_NEAR(engine::Mathf::DeltaAngle(Roll(arrow), c.roll), 0.0f, 0.5f);
        // The icon stands 90 units inside the arrow.
        const Vector2 inward = c.position.x != 0 ? Vector2(c.position.x > 0 ? -90.0f : 90.0f, 0)
                                                 : Vector2(0, c.position.y > 0 ? -90.0f : 90.0f);
        ExpectNear(At(icon), c.position + inward);
    }

    // Off screen at the upper right: the top edge wins, at its right end, turned from 180.
    bot->transform().SetPosition(Vector3(30, 30, 10));
    arrows->Update();
    ExpectNear(At(arrow), Vector2(kBotEdgeX, kBotEdgeY));
    EXPECT_GT(Roll(arrow), 90.0f);
    EXPECT_LT(Roll(arrow), 180.0f);
}

TEST_F(Arrows, NoArrowForABotThatIsDownOnTheTowerOutOfLivesOrWhileTheArrowsAreOff) {
    tumble::AIBody* bot = AddBot(0);
    Object* arrow = Child("arrow1");
    bot->transform().SetPosition(Vector3(30, 0, 10));
    arrows->Update();
    ASSERT_FLOAT_EQ(Alpha(arrow), 1.0f) << "off screen and standing: shown";

    struct Case {
        const char* name;
        void (*apply)(tumble::AIBody&, ArrowManager&);
    };
    const Case cases[] = {
        {"lying down", [](tumble::AIBody& b, ArrowManager&) { b.isStandUp = false; }},
        {"on the tower", [](tumble::AIBody& b, ArrowManager&) { b.isOnTower = true; }},
        {"no lives left", [](tumble::AIBody& b, ArrowManager&) { b.RoleObject()->GetComponent<tumble::PlayerInfo>()->SetLife(0); }},
        {"arrows off", [](tumble::AIBody&, ArrowManager& a) { a.StopUpdate(); }},
        {"not playing", [](tumble::AIBody&, ArrowManager&) { tumble::Logic::gameState = tumble::GameConstants::GameState::Paused; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.apply(*bot, *arrows);
        arrows->Update();
        EXPECT_FLOAT_EQ(Alpha(arrow), 0.0f);
        // Back to a standing, living bot with the arrows on.
        bot->isStandUp = true;
        bot->isOnTower = false;
        bot->RoleObject()->GetComponent<tumble::PlayerInfo>()->SetLife(3);
        arrows->StartUpdate();
        tumble::Logic::gameState = tumble::GameConstants::GameState::Playing;
        arrows->Update();
        EXPECT_FLOAT_EQ(Alpha(arrow), 1.0f);
    }
    // A second sign-up of the same bot keeps its first pair.
    arrows->SignupPlayer(bot, 3);
    EXPECT_EQ(arrows->arrowMap.size(), 1u);
}

TEST_F(Arrows, TheTowerArrowPointsAtThePadWhileFreeAndAtTheBatteryWhileHeld) {
    MakeTowerMode();
    // The stage's tower match answers for a bot gunner's face.
    tumble::UIController* hud = engine::World::FindFirst<tumble::UIController>(true);
    ASSERT_NE(hud, nullptr);
    tumble::AddTowerMatch(*Object::Create("MatchRoot"), *game, *hud);
    Object* battery = Object::Create("Battery");
    arrows->Battery = battery;
    Object* arrow = Child(names::kTowerArrow);
    Object* icon = Child(names::kTowerIcon);
    Object* face = Child(std::string(names::kTowerIcon) + "/" + names::kTowerHoldIcon);
    ASSERT_TRUE(arrow && icon && face);
    const auto sprite = [](const Object* o) { return o->GetComponent<engine::ui::Image>()->sprite().name; };

    // Free: the pad far to the left and high up. The arrow sits on the left edge; the icon
    // beside it keeps clear of the corner by its own height plus the arrow's.
    pad->transform().SetPosition(Vector3(-30, 5.5f, 10));
    arrows->Update();
    EXPECT_EQ(arrows->towerModelTarget.Get(), pad);
    EXPECT_FLOAT_EQ(Alpha(arrow), 1.0f);
    EXPECT_NEAR(At(arrow).x, -(kHalfW - 40.0f), 0.5f);
    ExpectNear(At(icon), Vector2(-kHalfW + 55.0f + 80.0f, kHalfH - 55.0f - 80.0f));
    EXPECT_EQ(sprite(arrow), "bluearrow");
    EXPECT_EQ(sprite(icon), "bluetowertip");
    EXPECT_FLOAT_EQ(Alpha(face), 0.0f);

    // Held by a bot: the battery is the target, red, with the gunner's face on the icon.
    Object* gunner = Object::Create("Gunner");
    gunner->AddComponent<tumble::AIRole>()->skinIndex = 2;
    tower->holdPlayer = gunner;
    battery->transform().SetPosition(Vector3(0, 30, 10));
    arrows->Update();
    EXPECT_EQ(arrows->towerModelTarget.Get(), battery);
    ExpectNear(At(arrow), Vector2(0, kHalfH - 40.0f));
    EXPECT_NEAR(std::fabs(Roll(arrow)), 180.0f, 0.5f);
    EXPECT_EQ(sprite(arrow), "redarrow");
    EXPECT_EQ(sprite(icon), "redtowertip");
    EXPECT_FLOAT_EQ(Alpha(face), 1.0f);
    EXPECT_EQ(sprite(face), "arrowicon3");

    // The battery on screen: all three hidden.
    battery->transform().SetPosition(Vector3(0, 0, 10));
    arrows->Update();
    EXPECT_FLOAT_EQ(Alpha(arrow), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(icon), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(face), 0.0f);

    // The player mans the tower: the pair is switched off, and on again once the player's body
    // stops the blink after coming down.
    tower->isMain = true;
    arrows->Update();
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FALSE(icon->activeSelf());
    tower->holdPlayer.Reset();
    tower->isMain = false;
    arrows->StopBlinkTowerArrow();
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_TRUE(icon->activeSelf());
}

TEST_F(Arrows, ATargetCountsAsSeenWhenAnyPartOfItsMeshIs) {
    MakeTowerMode();
    Object* arrow = Child(names::kTowerArrow);
    // A long pad whose centre lies off the right edge while its left end is on screen.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->vertices = {Vector3(-6, 0, 0), Vector3(0, 0, 0)};
    mesh->bounds.center = Vector3(-3, 0, 0);
    pad->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    pad->transform().SetPosition(Vector3(8, 0, 10));
    arrows->Update();
    EXPECT_FLOAT_EQ(Alpha(arrow), 0.0f);
    // Moved further out, no part is seen.
    pad->transform().SetPosition(Vector3(14, 0, 10));
    arrows->Update();
    EXPECT_FLOAT_EQ(Alpha(arrow), 1.0f);
    EXPECT_NEAR(At(arrow).x, kHalfW - 40.0f, 0.5f);
}

// Each frame the arrows take the camera's pose and matrices once and project every target
// through them: the answers must be the camera's own, bit for bit, for any pose, lens and
// viewport, and a camera moved between frames must be seen moved.
TEST_F(Arrows, ScreenPointsAndSightAreTheCamerasOwnBitForBit) {
    engine::Camera* camera = game->mainCamera.Get();
    camera->transform().SetPosition(Vector3(1.5f, 2.25f, -3.0f));
    camera->transform().SetEulerAngles(Vector3(12.0f, -33.0f, 4.0f));
    camera->fieldOfView = 47.0f;
    camera->rect = engine::Vector4(0.1f, 0.2f, 0.7f, 0.6f);
    // The camera's own answer, with the same mirroring of points beside or behind it.
    const auto screen = [camera](Vector3 p) {
        const Vector3 c = camera->transform().position(), f = camera->transform().forward(), d = p - c;
        if (glm::dot(f, engine::Math3::Normalized(d)) <= 0.0f) p = c + d - f * (1.01f * glm::dot(f, d));
        const Vector3 s = camera->WorldToScreenPoint(p);
        return Vector2(s.x, s.y);
    };
    const auto seen = [camera](Vector3 p) {
        const Vector3 c = camera->transform().position();
        if (glm::dot(camera->transform().forward(), engine::Math3::Normalized(p - c)) <= 0.0f) return false;
        const Vector3 v = camera->WorldToViewportPoint(p);
        return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    };
    const Vector3 points[] = {{0, 0, 10}, {-4.3f, 1.7f, 6.1f}, {20, -3, 5}, {1.5f, 2.25f, -20},
                              {-0.37f, 9.1f, 0.2f}, {3.3f, 0.01f, 2.9f}};
    int seenCount = 0;
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        for (const Vector3& p : points) {
            SCOPED_TRACE(testing::Message() << (orthographic ? "orthographic " : "perspective ") << p.x << " "
                                            << p.y << " " << p.z);
            const Vector2 got = arrows->GetTargetScreenPos(p), want = screen(p);
            EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0) << got.x << " " << got.y << " vs " << want.x << " " << want.y;
            EXPECT_EQ(arrows->IsPointInView(p), seen(p));
            seenCount += seen(p);
        }
    }
    EXPECT_GT(seenCount, 0) << "the table has points on screen";
    EXPECT_LT(seenCount, 12) << "and points off it";

    // A bot off the right edge, then the camera turns to it: the next frame hides its arrow.
    camera->orthographic = false;
    camera->rect = engine::Vector4(0.0f, 0.0f, 1.0f, 1.0f);
    camera->transform().SetPosition(Vector3(0.0f));
    camera->transform().SetEulerAngles(Vector3(0.0f));
    tumble::AIBody* bot = AddBot(0);
    bot->transform().SetPosition(Vector3(30, 0, 10));
    arrows->Update();
    EXPECT_FLOAT_EQ(Alpha(Child("arrow1")), 1.0f);
    camera->transform().SetEulerAngles(Vector3(0.0f, 71.565f, 0.0f));
    arrows->Update();
    EXPECT_FLOAT_EQ(Alpha(Child("arrow1")), 0.0f);
}

}  // namespace
