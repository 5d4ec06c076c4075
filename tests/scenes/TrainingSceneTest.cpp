#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/Body.h"
#include "characters/FingerTouch.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Preferences.h"
#include "engine/platform/Input.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CatchManager.h"
#include "match/PlayerBornPositionController.h"
#include "match/RandomPosition.h"
#include "match/StartGame.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"
#include "match/HelpUiController.h"
#include "match/NewPlayerHelpController.h"
#include "records/StatisticalDataManager.h"
#include "scenes/HeadlessTraining.h"
#include "scenes/MatchChoices.h"
#include "scenes/Scenes.h"

namespace {

using tumble::HelpUiController;
using tumble::NewPlayerHelpController;
using engine::Vector3;
namespace names = tumble::names;

constexpr float kFrame = 1.0f / 60.0f;

/// A first run from a fresh save: the boot scene, then the training scene.
class Training : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        // The consent panel was answered (it has its own tests).
        engine::Preferences::SetInt("PubSDKEntered", 1);
    }
    static int ActiveIndex() { return engine::SceneManager::GetActiveScene().buildIndex; }
    int FramesUntil(int index, int limit = 400) {
        for (int n = 1; n <= limit; ++n) {
            engine::World::Frame(kFrame);
            if (ActiveIndex() == index) return n;
        }
        return -1;
    }
    template <class F>
    bool Until(F done, int limit = 600) {
        for (int n = 0; n < limit; ++n) {
            if (done()) return true;
            engine::World::Frame(kFrame);
        }
        return done();
    }
    /// Boots into training and waits for the guide's first instruction.
    HelpUiController* BootIntoTraining() {
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        if (FramesUntil(names::kTrainingIndex) < 0) return nullptr;
        HelpUiController* ui = HelpUiController::instance.Get();
        if (!ui || !Until([ui] { return ui->firstInstructionShown(); })) return nullptr;
        return ui;
    }
    /// The on-screen stick's centre, in the pointer's screen coordinates (y down).
    static engine::Vector2 StickCentre() {
        engine::Object* canvas = engine::Object::Find(names::kCanvas);
        auto* stick = canvas->GetComponentInChildren<tumble::FingerTouch>(true);
        engine::ui::Canvas::UpdateLayout();
        const auto corners = stick->GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f,
                engine::ui::Canvas::screenSize().y - (corners[0].y + corners[2].y) * 0.5f};
    }
    static tumble::Body* PlayerBody() {
        NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
        engine::Object* p = help ? help->getMainPlayer() : nullptr;
        return p ? p->GetComponentInChildren<tumble::Body>(true) : nullptr;
    }
    /// Boots into the training past its move step; the player's body once it stands, else none.
    tumble::Body* StandingInTheYard() {
        HelpUiController* ui = BootIntoTraining();
        if (!ui) return nullptr;
        ui->CloseHelpPanel();
        tumble::Body* body = PlayerBody();
        return body && Until([body] { return body->IsStoodUp(); }) ? body : nullptr;
    }
};

TEST_F(Training, AFirstRunOpensTrainingWithoutAMatchAndShowsTheMoveInstruction) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    EXPECT_TRUE(tumble::GameData::IsNewPlayerHelp);
    // No match controller: the training controller holds the player and its camera.
    EXPECT_EQ(tumble::GameController::Instance.Get(), nullptr);
    NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(help->getMainPlayer(), nullptr);
    EXPECT_NE(help->mainCamera.Get(), nullptr);
    EXPECT_EQ(help->bricks.size(), 4u);
    EXPECT_EQ(ui->CurrentInstruction(), HelpUiController::InstructionText(HelpUiController::kTextMove));
    EXPECT_FALSE(ui->CurrentInstruction().empty());
    ASSERT_TRUE(ui->FingerTouchPanel);
    EXPECT_TRUE(ui->FingerTouchPanel->activeSelf());
    // No boxes before the first drag, and the dummy waits for a throw.
    ASSERT_NE(tumble::CatchManager::instance.Get(), nullptr);
    EXPECT_TRUE(tumble::CatchManager::instance->catchList.empty());
    ASSERT_TRUE(ui->Aiplayer);
    EXPECT_FALSE(ui->Aiplayer->activeSelf());
}

// The yard has no match, but its spawn area, its bootstrap and its box manager draw from one
// stream of the run's seed; the newcomer's body draws from a stream of its own.
TEST_F(Training, TheYardDrawsFromOneStreamOfTheRunsSeedAndTheBodyFromItsOwn) {
    tumble::SetMatchSeed(23);
    ASSERT_NE(BootIntoTraining(), nullptr);
    const tumble::StartGame* start = tumble::StartGame::instance.Get();
    ASSERT_NE(start, nullptr);
    const std::shared_ptr<engine::Random> yard = start->draws.Handed();
    ASSERT_NE(yard, nullptr);
    EXPECT_EQ(yard->LastSeed(), 23u);
    ASSERT_NE(tumble::CatchManager::instance.Get(), nullptr);
    EXPECT_EQ(tumble::CatchManager::instance->draws.Handed(), yard);
    int areas = 0, spawners = 0;
    for (engine::Object* root : engine::Object::Roots()) {
        for (const tumble::RandomPosition* area : root->GetComponentsInChildren<tumble::RandomPosition>(true)) {
            EXPECT_EQ(area->draws.Handed(), yard);
            ++areas;
        }
        for (const auto* spawner : root->GetComponentsInChildren<tumble::PlayerBornPositionController>(true)) {
            EXPECT_EQ(spawner->draws.Handed(), yard);
            ++spawners;
        }
    }
    EXPECT_GT(areas, 0);
    EXPECT_EQ(spawners, 1);
    const tumble::Body* body = PlayerBody();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->matchDraws.Handed(), nullptr);
}

// While the newcomer's body drops in from high above and until it stands, the camera keeps the
// body or the yard in sight: beside the body at first, then gliding down to the yard's view
// point. Only the turn between the two (at most 40 degrees a second, about half a second) may
// show neither.
TEST_F(Training, TheCameraShowsTheFallingBodyOrTheYardWhileTheBodyDropsIn) {
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    ASSERT_GT(FramesUntil(names::kTrainingIndex), 0);
    auto inView = [](const engine::Camera& cam, const Vector3& world) {
        const Vector3 v = cam.WorldToViewportPoint(world);
        return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    };
    // The yard's middle: its centre and points 7 m out along its axes and diagonals.
    std::vector<Vector3> yard;
    for (float x : {-7.0f, 0.0f, 7.0f})
        for (float z : {-7.0f, 0.0f, 7.0f}) yard.emplace_back(x, 0.0f, z);
    int watched = 0, blind = 0, longestBlind = 0, run = 0;
    bool landed = false, guided = false;
    for (int i = 0; i < 900 && !guided; ++i) {
        engine::World::Frame(kFrame);
        const HelpUiController* ui = HelpUiController::instance.Get();
        guided = ui && ui->firstInstructionShown();
        tumble::Body* body = PlayerBody();
        NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
        const engine::Camera* cam = help ? help->humanCamera.Get() : nullptr;
        const tumble::Ragdoll* rag = body ? body->ragdoll.Get() : nullptr;
        if (!body || !cam || !rag) continue;
        landed = landed || body->onGround;
        ++watched;
        bool seen = inView(*cam, rag->transform().position());
        for (const Vector3& p : yard) seen = seen || inView(*cam, p);
        run = seen ? 0 : run + 1;
        if (!seen) ++blind;
        longestBlind = std::max(longestBlind, run);
    }
    ASSERT_TRUE(landed && guided) << "the body never came down and stood";
    EXPECT_GT(watched, 120) << "the drop took " << watched << " frames";
    EXPECT_LE(longestBlind, 45) << blind << " of " << watched
                                << " frames up to the first instruction showed neither the body nor the yard";
}

TEST_F(Training, TheFirstDragMakesOneBoxAndTouchingItShowsTheThrowHint) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    tumble::CatchManager* catches = tumble::CatchManager::instance.Get();
    ASSERT_NE(catches, nullptr);
    // Two drags of the stick: one box, and the box instruction.
    engine::Object* canvas = engine::Object::Find(names::kCanvas);
    ASSERT_NE(canvas, nullptr);
    tumble::FingerTouch* stick = canvas->GetComponentInChildren<tumble::FingerTouch>(true);
    ASSERT_NE(stick, nullptr);
    engine::ui::PointerEventData drag;
    stick->OnDrag(drag);
    stick->OnDrag(drag);
    ASSERT_EQ(catches->catchList.size(), 1u);
    // The move step stands its moment first.
    const std::string boxStep = HelpUiController::InstructionText(HelpUiController::kTextBox);
    EXPECT_EQ(ui->CurrentInstruction(), HelpUiController::InstructionText(HelpUiController::kTextMove));
    EXPECT_TRUE(Until([&] { return ui->CurrentInstruction() == boxStep; },
                      static_cast<int>(HelpUiController::kFirstStepSeconds / kFrame) + 5));
    // Ids of the training count up from one above 10000.
    EXPECT_EQ(catches->catchList[0]->objectId, NewPlayerHelpController::kFirstIdBase + 1);

    tumble::Body* body = PlayerBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(Until([body] { return body->IsStoodUp(); }));
    engine::Object& box = catches->catchList[0]->object();
    engine::Object* hint = &ui->BulletGamePanel->transform().GetChild(1)->object();
    EXPECT_FALSE(hint->activeSelf());
    engine::Collision touch;
    touch.gameObject = &box;
    touch.collider = box.GetComponent<engine::Collider>();
    touch.transform = &box.transform();
    tumble::CubeCollider* part = body->object().GetComponentInChildren<tumble::CubeCollider>(true);
    ASSERT_NE(part, nullptr);
    part->OnCollisionEnter(touch);
    EXPECT_EQ(body->bulletCount(), 1);
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_EQ(ui->CurrentInstruction(), HelpUiController::InstructionText(HelpUiController::kTextRelease));
    // The hint slides to its mark within a second.
    Until([] { return false; }, 70);
    EXPECT_EQ(hint->transform().localPosition(), ui->BulletGamePanel->transform().GetChild(0)->localPosition());
}

TEST_F(Training, AReleaseThrowsTheHeldBallAndItsLandingShowsTheDummyTwoSecondsLater) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    ui->CloseHelpPanel();
    tumble::CatchManager* catches = tumble::CatchManager::instance.Get();
    ASSERT_EQ(catches->catchList.size(), 1u);
    tumble::Body* body = PlayerBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(Until([body] { return body->IsStoodUp(); }));
    // A release without a ball only hides the hint.
    NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
    help->MainPlayerThrow();
    EXPECT_EQ(body->bulletCount(), 0);
    engine::Object& box = catches->catchList[0]->object();
    engine::Collision touch;
    touch.gameObject = &box;
    touch.collider = box.GetComponent<engine::Collider>();
    touch.transform = &box.transform();
    body->object().GetComponentInChildren<tumble::CubeCollider>(true)->OnCollisionEnter(touch);
    ASSERT_EQ(body->bulletCount(), 1);
    engine::Object* hint = &ui->BulletGamePanel->transform().GetChild(1)->object();
    ASSERT_TRUE(hint->activeSelf());
    help->MainPlayerThrow();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_EQ(body->bulletCount(), 0);
    // The ball lands on the yard; the dummy follows 2 s after, with the aiming instruction.
    ASSERT_TRUE(Until([ui] { return ui->Aiplayer->activeSelf(); }, 8 * 60));
    EXPECT_EQ(ui->CurrentInstruction(), HelpUiController::InstructionText(HelpUiController::kTextAim));
    EXPECT_FALSE(ui->firstbullet);
}

TEST_F(Training, LeavingStoresFristLoginAndTheNextBootOpensTheMenu) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    ui->OpenEndPanel();
    ASSERT_TRUE(ui->EndPanel);
    ASSERT_TRUE(ui->EndPanel->activeSelf());
    EXPECT_EQ(ui->CurrentInstruction(), HelpUiController::InstructionText(HelpUiController::kTextPractise));
    ui->EndPanel->GetComponent<engine::ui::Button>()->Press();
    EXPECT_EQ(engine::Preferences::GetInt("FristLogin", 0), 1);
    ASSERT_GT(FramesUntil(names::kMenuIndex), 0);

    // The stored key survives: a fresh start from the saved preferences goes to the menu.
    engine::World::Reset();
    tumble::ClassStatics::ResetAll();
    engine::Preferences::Unload();
    tumble::SenceName::SenceIndex = 0;
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    EXPECT_GT(FramesUntil(names::kMenuIndex), 0);
    EXPECT_FALSE(tumble::GameData::IsNewPlayerHelp);
}

TEST_F(Training, TheDummyTipsOverOnABallAndOpensTheEndPanelThreeSecondsLater) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    ui->showAi();
    ui->showAi();
    Until([] { return false; }, 125);
    ASSERT_TRUE(ui->Aiplayer->activeSelf());
    EXPECT_EQ(ui->CurrentInstruction(), HelpUiController::InstructionText(HelpUiController::kTextAim));
    auto* dummy = ui->Aiplayer->GetComponent<tumble::AiCoiller>();
    ASSERT_NE(dummy, nullptr);
    engine::Object* ball = engine::Object::Create("ball");
    ball->SetTag(names::kTagBall);
    engine::Collision hit;
    hit.gameObject = ball;
    dummy->OnCollisionEnter(hit);
    Until([] { return false; }, 61);
    EXPECT_NEAR(ui->Aiplayer->transform().localEulerAngles().x, 270.0f, 1.0f);
    EXPECT_FALSE(ui->EndPanel->activeSelf());
    Until([] { return false; }, 125);
    EXPECT_TRUE(ui->EndPanel->activeSelf());
}

// A ball thrown from beside the dummy is inside its hit zone before it is armed: the armed ball
// still inside is the hit, once, so a ball that stays there neither goes unnoticed nor keeps
// the dummy from ever lying down and opening the end panel.
TEST_F(Training, AnArmedBallStayingInTheDummysHitZoneTipsItOnce) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    ui->showAi();
    Until([] { return false; }, 125);
    ASSERT_TRUE(ui->Aiplayer->activeSelf());
    auto* dummy = ui->Aiplayer->GetComponent<tumble::AiCoiller>();
    ASSERT_NE(dummy, nullptr);
    engine::Object* ball = engine::Object::Create("ball");
    auto* collider = ball->AddComponent<engine::SphereCollider>();
    auto stayFrames = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            dummy->OnTriggerStay(*collider);
            engine::World::Frame(kFrame);
        }
    };
    stayFrames(10);  // not armed yet
    EXPECT_NEAR(ui->Aiplayer->transform().localEulerAngles().x, 0.0f, 1e-3f);
    ball->SetTag(names::kTagBall);
    stayFrames(61);
    EXPECT_NEAR(ui->Aiplayer->transform().localEulerAngles().x, 270.0f, 1.0f);
    stayFrames(125);
    EXPECT_TRUE(ui->EndPanel->activeSelf());
}

}  // namespace

namespace {

std::vector<std::string> PipSprites(const HelpUiController& ui) {
    std::vector<std::string> sprites;
    for (auto* image : ui.bullepanel->GetComponentsInChildren<engine::ui::Image>(true))
        sprites.push_back(image->sprite().name);
    return sprites;
}

// Once the body stands, the swipe hint plays its sweep: the finger crosses the hint and back.
TEST_F(Training, TheSwipeHintSweepsOnceTheBodyStands) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    auto* anim = ui->FingerTouchPanel->GetComponent<engine::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName(names::kSwipeHintAnimation));
    engine::Transform* finger = ui->FingerTouchPanel->transform().Find(names::kSwipeHintFinger);
    ASSERT_NE(finger, nullptr);
    // The hint's hand is a picture, not a plain square: its corner is clear, its middle painted.
    const auto& hand = finger->object().GetComponent<engine::ui::Image>()->sprite().texture;
    ASSERT_NE(hand, nullptr);
    EXPECT_LT(hand->GetPixel(0, 0).a, 0.1f);
    EXPECT_GT(hand->GetPixel(hand->width / 2, hand->height / 2).a, 0.9f);
    float lowest = finger->localPosition().x, highest = lowest;
    for (int i = 0; i < 120; ++i) {
        engine::World::Frame(kFrame);
        lowest = std::min(lowest, finger->localPosition().x);
        highest = std::max(highest, finger->localPosition().x);
    }
    EXPECT_GT(highest - lowest, 300.0f);
}

// The training HUD shows the player's ball slots, and its pips fill with the balls taken and
// empty again with the throw.
TEST_F(Training, TheBallPipsFollowTheBallsTakenAndThrown) {
    engine::Preferences::SetInt("ballNum", 3);  // a size upgrade bought: three slots
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->bullepanel && ui->bulletPanelScript);
    tumble::Body* body = PlayerBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(Until([body] { return body->IsStoodUp(); }));
    const int slots = body->maxBulletCount + body->buffBulletCount;
    ASSERT_EQ(slots, 3);
    EXPECT_EQ(ui->bullepanel->transform().childCount(), slots);
    ui->CloseHelpPanel();
    tumble::CatchManager* catches = tumble::CatchManager::instance.Get();
    ASSERT_EQ(catches->catchList.size(), 1u);
    engine::Object& box = catches->catchList[0]->object();
    engine::Collision touch;
    touch.gameObject = &box;
    touch.collider = box.GetComponent<engine::Collider>();
    touch.transform = &box.transform();
    body->object().GetComponentInChildren<tumble::CubeCollider>(true)->OnCollisionEnter(touch);
    ASSERT_EQ(body->bulletCount(), 1);
    std::vector<std::string> oneTaken(static_cast<size_t>(slots), "bulletbox");
    oneTaken[0] = "bulleticon";
    EXPECT_EQ(PipSprites(*ui), oneTaken);
    NewPlayerHelpController::Instance->MainPlayerThrow();
    EXPECT_EQ(body->bulletCount(), 0);
    EXPECT_EQ(PipSprites(*ui), std::vector<std::string>(static_cast<size_t>(slots), "bulletbox"));
}

}  // namespace

namespace {

/// The box's touchable part touched by the player's body, as the physics reports it.
void TouchBox(tumble::Body& body, engine::Object& box) {
    engine::Collision touch;
    touch.gameObject = &box;
    touch.collider = box.GetComponent<engine::Collider>();
    touch.transform = &box.transform();
    body.object().GetComponentInChildren<tumble::CubeCollider>(true)->OnCollisionEnter(touch);
}

// A newcomer from a fresh save, with keys and taps only (as the window delivers them): the
// consent panel, the whole training with a second ball after a missed throw, the leave button,
// the lobby; "FristLogin" is in the saved preferences and the next start opens the lobby.
TEST_F(Training, ANewcomerPlaysItWithKeysAndTapsFromTheConsentPanelToTheLobby) {
    engine::Preferences::DeleteKey("PubSDKEntered");
    const tumble::TrainingOutcome run = tumble::RunHeadlessTraining(5, 300.0f);
    EXPECT_TRUE(run.passed()) << run.Json();
    const std::vector<std::string> road = {"consent", "guide",       "move", "ball",  "throw", "miss",
                                           "box back", "second ball", "hit", "leave", "lobby"};
    auto next = run.steps.begin();
    for (const std::string& step : road) {
        next = std::find(next, run.steps.end(), step);
        ASSERT_NE(next, run.steps.end()) << "no step \"" << step << "\" in its place: " << run.Json();
    }
    engine::Preferences::Unload();
    EXPECT_EQ(engine::Preferences::GetInt("FristLogin", 0), 1);
    tumble::ClassStatics::ResetAll();
    tumble::SenceName::SenceIndex = 0;
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    EXPECT_GT(FramesUntil(names::kMenuIndex), 0);
}

// A newcomer with nothing but the mouse finishes the training: it drags the stick straight at
// what it wants on the screen, lets go to throw (every release throws) wherever it has walked up
// to the dummy, from the box's place to within arm's reach, taps the panels, and hits the dummy
// within a few throws.
TEST_F(Training, ANewcomerPlaysItWithTheMouseAloneAndHitsTheDummyWithinAFewThrows) {
    constexpr int kThrowsAtMost = 4;  // the first ball, thrown before the dummy shows, included
    for (float letGoAt : {3.0f, 2.0f, tumble::ScriptedNewcomer::kLetGoAt})
        for (uint64_t seed : {1u, 3u, 15u}) {
            SCOPED_TRACE(::testing::Message() << "let go at " << letGoAt << " m, seed " << seed);
            engine::World::Reset();
            tumble::ClassStatics::ResetAll();
            engine::Preferences::DeleteAll();
            const tumble::TrainingOutcome run =
                tumble::RunHeadlessTraining(seed, 300.0f, tumble::NewcomerHands::Mouse, letGoAt);
            EXPECT_TRUE(run.passed()) << run.Json();
            const auto throws = std::count(run.steps.begin(), run.steps.end(), "throw");
            EXPECT_LE(throws, kThrowsAtMost) << run.Json();
            EXPECT_NE(std::find(run.steps.begin(), run.steps.end(), "hit"), run.steps.end()) << run.Json();
        }
}

// The keys and a pad's stick move the character as a drag on the stick does: each makes the
// box, moves the guide on to the box instruction and closes the swipe hint.
TEST_F(Training, EveryWayOfMovingAdvancesTheMoveStepAndClosesTheSwipeHint) {
    struct Case {
        const char* what;
        std::function<void(bool)> move;
    };
    const Case cases[] = {
        {"W", [](bool on) { engine::Input::InjectKey(engine::KeyCode::W, on); }},
        {"left arrow", [](bool on) { engine::Input::InjectKey(engine::KeyCode::LeftArrow, on); }},
        {"pad stick",
         [](bool on) {
             engine::Input::InjectPadConnected(0, true);
             engine::Input::InjectPadAxis(0, engine::PadAxis::LeftY, on ? 1.0f : 0.0f);
         }},
        {"drag on the stick",
         [](bool on) {
             const engine::Vector2 centre = StickCentre();
             using engine::PointerPhase;
             if (on) {
                 engine::ui::EventSystem::InjectPointer(1, PointerPhase::Down, centre);
                 engine::ui::EventSystem::InjectPointer(1, PointerPhase::Move, centre - engine::Vector2(120.0f, 0.0f));
             } else {
                 engine::ui::EventSystem::InjectPointer(1, PointerPhase::Up, centre - engine::Vector2(120.0f, 0.0f));
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::RegisterGameScenes();
        HelpUiController* ui = BootIntoTraining();
        ASSERT_NE(ui, nullptr);
        ASSERT_TRUE(ui->FingerTouchPanel->activeSelf());
        tumble::CatchManager* catches = tumble::CatchManager::instance.Get();
        ASSERT_TRUE(catches->catchList.empty());
        c.move(true);
        Until([] { return false; }, 5);
        c.move(false);
        EXPECT_EQ(catches->catchList.size(), 1u);
        // The move step stands its moment, then gives way to the box step.
        const std::string boxStep = HelpUiController::InstructionText(HelpUiController::kTextBox);
        EXPECT_TRUE(Until([&] { return ui->CurrentInstruction() == boxStep; },
                          static_cast<int>(HelpUiController::kFirstStepSeconds / kFrame) + 5));
        EXPECT_FALSE(ui->FingerTouchPanel->activeSelf()) << "the swipe hint still covers the stick";
        engine::Input::Reset();
    }
}

// A newcomer who steers from the drop-in on, keys held or the stick dragged while the body still
// lands, sees every step in its order: the move step once the body has landed, standing its
// moment, then the box step.
TEST_F(Training, MovingWhileTheBodyStillLandsShowsEveryStepInOrder) {
    for (const bool keys : {true, false}) {
        SCOPED_TRACE(keys ? "keys" : "stick");
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        ASSERT_GE(FramesUntil(names::kTrainingIndex), 0);
        HelpUiController* ui = HelpUiController::instance.Get();
        ASSERT_NE(ui, nullptr);
        ASSERT_FALSE(ui->firstInstructionShown());
        tumble::FingerTouch* stick =
            engine::Object::Find(names::kCanvas)->GetComponentInChildren<tumble::FingerTouch>(true);
        std::vector<std::string> shown;
        const auto note = [&] {
            const std::string now = ui->CurrentInstruction();
            if (!now.empty() && (shown.empty() || shown.back() != now)) shown.push_back(now);
        };
        if (keys) engine::Input::InjectKey(engine::KeyCode::W, true);
        float firstAt = -1.0f, boxAt = -1.0f;
        for (int frame = 0; frame < 20 * 60 && boxAt < 0.0f; ++frame) {
            // The stick is dragged on every frame; the keys stay held.
            if (!keys) {
                engine::ui::PointerEventData drag;
                stick->OnDrag(drag);
            }
            engine::World::Frame(kFrame);
            note();
            const float t = static_cast<float>(frame) * kFrame;
            if (firstAt < 0.0f && ui->firstInstructionShown()) firstAt = t;
            if (!shown.empty() && shown.back() == HelpUiController::InstructionText(HelpUiController::kTextBox)) boxAt = t;
        }
        if (keys) engine::Input::InjectKey(engine::KeyCode::W, false);
        engine::Input::Reset();
        ASSERT_GE(firstAt, 0.0f) << "the body landed and the first step showed";
        ASSERT_GE(boxAt, 0.0f);
        EXPECT_EQ(shown, (std::vector<std::string>{HelpUiController::InstructionText(HelpUiController::kTextMove),
                                                   HelpUiController::InstructionText(HelpUiController::kTextBox)}));
        EXPECT_GE(boxAt - firstAt, HelpUiController::kFirstStepSeconds - 2 * kFrame) << "the move step stood its moment";
    }
}

// The box the player opened comes back at the yard's centre three seconds later with a new id,
// as often as it is opened: the training never runs out of balls.
TEST_F(Training, AnOpenedBoxComesBackThreeSecondsLaterEveryTime) {
    tumble::Body* body = StandingInTheYard();
    ASSERT_NE(body, nullptr);
    tumble::CatchManager* catches = tumble::CatchManager::instance.Get();
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        ASSERT_EQ(catches->catchList.size(), 1u);
        engine::Object& part = catches->catchList[0]->object();
        const int id = catches->catchList[0]->objectId;
        ASSERT_TRUE(part.activeInHierarchy());
        TouchBox(*body, part);
        ASSERT_EQ(body->bulletCount(), 1);
        ASSERT_TRUE(Until([&part] { return !part.activeInHierarchy(); }, 300)) << "the opened box never hid";
        Until([] { return false; }, static_cast<int>(2.8f / kFrame));
        EXPECT_FALSE(part.activeInHierarchy()) << "back before its three seconds";
        ASSERT_TRUE(Until([&part] { return part.activeInHierarchy(); }, 30)) << "the opened box never came back";
        ASSERT_EQ(catches->catchList.size(), 1u);
        EXPECT_GT(catches->catchList[0]->objectId, id);
        NewPlayerHelpController::Instance->MainPlayerThrow();
        ASSERT_TRUE(Until([body] { return body->bulletCount() == 0; }, 120));
    }
}

// The box comes back where the player took it, so a player who aims from there is under it when
// it comes back: the physics reports that as a touch, but the player did not walk into it, so the
// held ball stays and nothing is counted, however long the player aims. Once the ball is thrown
// the free hands take it where the player stands.
TEST_F(Training, ABoxComingBackUnderTheHeldBallWaitsForTheThrow) {
    tumble::Body* body = StandingInTheYard();
    ASSERT_NE(body, nullptr);
    tumble::CatchManager* catches = tumble::CatchManager::instance.Get();
    auto* stats = tumble::StatisticalDataManager::instance.Get();
    ASSERT_NE(stats, nullptr);
    const auto taken = [stats] { return stats->GetData<int>("takeballcount"); };
    // Wherever the player stands, the box comes back there.
    catches->boxPoint = [body] {
        const Vector3 at = body->transform().position();
        return Vector3(at.x, 0.0f, at.z);
    };
    ASSERT_EQ(catches->catchList.size(), 1u);
    engine::Object& part = catches->catchList[0]->object();
    TouchBox(*body, part);
    ASSERT_EQ(body->bulletCount(), 1);
    ASSERT_EQ(taken(), 1);
    engine::Handle<engine::Object> held(body->canCatch.Get());
    ASSERT_TRUE(Until([&part] { return !part.activeInHierarchy(); }, 300)) << "the opened box never hid";
    ASSERT_TRUE(Until([&part] { return part.activeInHierarchy(); }, 4 * 60)) << "the opened box never came back";

    for (int i = 0; i < 12; ++i) {  // two seconds of aiming from inside the box
        TouchBox(*body, part);
        Until([] { return false; }, 10);
    }
    EXPECT_EQ(taken(), 1);
    EXPECT_TRUE(part.activeInHierarchy()) << "still closed";
    EXPECT_TRUE(held && body->canCatch.Get() == held.Get()) << "the held ball was swapped";

    NewPlayerHelpController::Instance->MainPlayerThrow();
    EXPECT_TRUE(Until([&taken] { return taken() == 2; }, 120)) << "the free hands never took the box they stand in";
    EXPECT_TRUE(Until([body] { return body->bulletCount() == 1; }, 120));
}

// A first throw that flies out of the yard never lands on its ground: its end brings the dummy
// all the same.
TEST_F(Training, ABallThatLeavesTheYardStillBringsTheDummy) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    ui->CloseHelpPanel();
    tumble::CatchManager* catches = tumble::CatchManager::instance.Get();
    tumble::Body* body = PlayerBody();
    ASSERT_TRUE(Until([body] { return body->IsStoodUp(); }));
    TouchBox(*body, catches->catchList[0]->object());
    ASSERT_EQ(body->bulletCount(), 1);
    NewPlayerHelpController::Instance->MainPlayerThrow();
    ASSERT_EQ(catches->throwCatchList.size(), 1u);
    engine::Object* ball = catches->throwCatchList[0].Get();
    auto* flight = ball->GetComponent<tumble::CatchController>();
    ASSERT_NE(flight, nullptr);
    // Far over the edge and down: the path never meets the yard.
    flight->endPos = Vector3(40.0f, -30.0f, 0.0f);
    engine::Handle<engine::Object> watched(ball);
    ASSERT_TRUE(Until([&watched] { return !watched; }, 20 * 60)) << "the ball never ended";
    EXPECT_FALSE(ui->firstShowAi);
    ASSERT_TRUE(Until([ui] { return ui->Aiplayer->activeSelf(); }, 3 * 60)) << "no dummy after the lost ball";
    EXPECT_EQ(ui->CurrentInstruction(), HelpUiController::InstructionText(HelpUiController::kTextAim));
}

// A newcomer's first long run stays on the yard: holding the stick forward for four seconds from
// where the body stood up after the drop ends on the floor, not over its edge and back in the sky.
TEST_F(Training, ALongFirstRunStaysOnTheYard) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    tumble::Body* body = PlayerBody();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(Until([body] { return body->IsStoodUp(); }));
    const Vector3 start = body->transform().position();
    float lowest = start.y;
    // The thumb pushes the stick all the way up and holds it there.
    const engine::Vector2 centre = StickCentre();
    const engine::Vector2 pushed = centre - engine::Vector2(0.0f, 200.0f);
    engine::ui::EventSystem::InjectPointer(1, engine::PointerPhase::Down, centre);
    engine::ui::EventSystem::InjectPointer(1, engine::PointerPhase::Move, pushed);
    Until(
        [&] {
            lowest = std::min(lowest, body->transform().position().y);
            return false;
        },
        static_cast<int>(4.0f / kFrame));
    engine::ui::EventSystem::InjectPointer(1, engine::PointerPhase::Up, pushed);
    const Vector3 end = body->transform().position();
    const float run = glm::length(Vector3(end.x - start.x, 0.0f, end.z - start.z));
    EXPECT_GT(run, 4.0f) << "the run did not go anywhere";
    EXPECT_GT(lowest, start.y - 1.0f) << "ran " << run << " m and fell off the yard";
}

// The training has no lives to lose: however often the newcomer walks off the yard, it comes
// back with its lives whole.
TEST_F(Training, FallingOffTheYardCostsNoLifeAndAlwaysRespawns) {
    HelpUiController* ui = BootIntoTraining();
    ASSERT_NE(ui, nullptr);
    tumble::Body* body = PlayerBody();
    ASSERT_NE(body, nullptr);
    auto* info = body->GetComponentInParent<tumble::PlayerInfo>();
    ASSERT_NE(info, nullptr);
    const int lives = info->Life();
    engine::Object* role = NewPlayerHelpController::Instance->getMainPlayer();
    for (int fall = 1; fall <= lives + 1; ++fall) {
        SCOPED_TRACE(fall);
        ASSERT_TRUE(Until([body] { return body->IsStoodUp(); }));
        body->SetPosition(Vector3(30.0f, -12.0f, 0.0f));
        ASSERT_TRUE(Until([body] { return body->transform().position().y > -5.0f; }, 120)) << "no respawn";
        EXPECT_TRUE(role->activeSelf());
        EXPECT_EQ(info->Life(), lives);
    }
}

// The yard's drops are short: the first drop-in and every return after a fall off the yard
// start 2 s of free fall (about 20 m) above the drop point. A drop from a match's 80 m threw the
// walker high over the yard and kept it in the air for four seconds after every misstep.
TEST_F(Training, TheBodyDropsInAndComesBackFromTwentyMetres) {
    engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
    ASSERT_GT(FramesUntil(names::kTrainingIndex), 0);
    tumble::Body* body = nullptr;
    ASSERT_TRUE(Until([&body] { return (body = PlayerBody()) != nullptr; }));
    const float dropPoint = engine::Object::Find(names::kBronPoint)->transform().position().y;
    for (const char* drop : {"first drop-in", "return after a fall off the yard"}) {
        SCOPED_TRACE(drop);
        float highest = -1000.0f;
        ASSERT_TRUE(Until([&] {
            highest = std::max(highest, body->transform().position().y);
            return body->IsStoodUp();
        }));
        EXPECT_GT(highest, dropPoint + 15.0f);
        EXPECT_LT(highest, dropPoint + 24.0f);
        body->SetPosition(Vector3(30.0f, -12.0f, 0.0f));
        ASSERT_TRUE(Until([body] { return body->transform().position().y > -5.0f; }, 120)) << "no respawn";
    }
}

}  // namespace

// A short tap of a direction key turns the body to face that way and steps it, and the body
// stops there: no tap carries it on (a tap that turned it round once ran it on for a metre and
// a half), so a newcomer with the keys can line up a throw by tapping.
TEST_F(Training, AShortTapOfADirectionKeyTurnsTheBodyAndStepsItWithoutRunningOn) {
    struct Case {
        engine::KeyCode key;
        Vector3 facing;  ///< where the body should face: the yard is seen along +x
    };
    const Case cases[] = {{engine::KeyCode::W, Vector3(1.0f, 0.0f, 0.0f)},
                          {engine::KeyCode::S, Vector3(-1.0f, 0.0f, 0.0f)},
                          {engine::KeyCode::A, Vector3(0.0f, 0.0f, 1.0f)},
                          {engine::KeyCode::D, Vector3(0.0f, 0.0f, -1.0f)}};
    constexpr int kTapFrames = 3;  // 50 ms
    constexpr float kStepAtMost = 0.4f;
    auto flat = [](Vector3 v) { return Vector3(v.x, 0.0f, v.z); };
    auto frame = [] {
        engine::Input::NewFrame(kFrame);
        engine::World::Frame(kFrame);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<char>(c.key));
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        tumble::RegisterGameScenes();
        ASSERT_NE(BootIntoTraining(), nullptr);
        tumble::Body* body = PlayerBody();
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(Until([body] { return body->IsStoodUp(); }));
        Until([] { return false; }, 60);  // standing still
        const Vector3 start = flat(body->transform().position());
        engine::Input::InjectKey(c.key, true);
        for (int i = 0; i < kTapFrames; ++i) frame();
        engine::Input::InjectKey(c.key, false);
        float farthest = 0.0f;
        for (int i = 0; i < static_cast<int>(2.0f / kFrame); ++i) {
            frame();
            farthest = std::max(farthest, glm::length(flat(body->transform().position()) - start));
        }
        EXPECT_LT(farthest, kStepAtMost) << "the tap ran the body on";
        const Vector3 facing = glm::normalize(flat(body->ragdoll->partHips.transform->transform().forward()));
        EXPECT_GT(glm::dot(facing, c.facing), std::cos(glm::radians(35.0f)))
            << "faces (" << facing.x << ", " << facing.z << ")";
        engine::Input::Reset();
    }
}
