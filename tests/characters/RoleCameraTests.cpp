#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "arena/TowerController.h"
#include "characters/PlayerCamera.h"
#include "characters/Ragdoll.h"
#include "characters/RoleCameraController.h"
#include "core/AudioController.h"
#include "core/MyOptions.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "match/GameController.h"
#include "match/MatchSide.h"
#include "match/UIController.h"

#include <span>

namespace {

using engine::Vector3;
using tumble::RoleCameraController;
using RoleState = tumble::GameConstants::RoleState;
using CameraMode = tumble::GameConstants::CameraMode;

class RoleCameraTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        bodyObject = engine::Object::Create("body");
        body = bodyObject->AddComponent<testutil::TestBody>();
        // The body's match side; each case sets the match parts it makes among its parts.
        side = std::make_shared<tumble::MatchSide>();
        body->matchLinks = side->links();
        rig = engine::Object::Create("CameraController")->AddComponent<RoleCameraController>();
        rig->human = body;
    }
    engine::Object* bodyObject = nullptr;
    testutil::TestBody* body = nullptr;
    RoleCameraController* rig = nullptr;
    std::shared_ptr<tumble::MatchSide> side;
};

// The options reach the camera's smoothing when they are loaded and whenever a camera option is
// written, though the options sit below the characters: the caller hands them the camera's
// receiver.
TEST_F(RoleCameraTest, CameraOptionsSetTheSmoothingAmount) {
    tumble::CameraSettingsReceiver& camera = RoleCameraController::OptionsReceiver();
    ASSERT_FLOAT_EQ(RoleCameraController::smoothingAmount, 0.5f);
    engine::Preferences::SetInt("cameraSmoothing", 6);
    tumble::MyOptions::Load(camera);
    EXPECT_FLOAT_EQ(RoleCameraController::smoothingAmount, 0.3f);
    tumble::MyOptions::cameraSmoothing(14, camera);
    EXPECT_FLOAT_EQ(RoleCameraController::smoothingAmount, 0.7f);
    engine::Preferences::SetInt("cameraSmoothing", 0);
    tumble::MyOptions::cameraFov(8, camera);  // writing the other camera option applies both again
    EXPECT_FLOAT_EQ(RoleCameraController::smoothingAmount, 0.0f);
    tumble::MyOptions::cameraSmoothing(14);  // handed no receiver, the camera keeps its smoothing
    EXPECT_FLOAT_EQ(RoleCameraController::smoothingAmount, 0.0f);
    EXPECT_FLOAT_EQ(tumble::MyOptions::appliedCamera.smoothing, 0.7f);
}

// While the player is dragged by a sticky ball the rig looks down on what drags it; with nothing
// to follow it hands the round back to play.
TEST_F(RoleCameraTest, StickyDragFollowsTheDraggerOrEndsTheDrag) {
    auto* game = engine::Object::Create("Game")->AddComponent<tumble::GameController>();
    tumble::GameController::Instance = game;
    side->parts.game = game;
    game->updateGameState(tumble::RoundState::StickyDrag);
    const Vector3 start(0.0f, 5.0f, 0.0f);
    rig->transform().SetPosition(start);
    Frames(1);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
    EXPECT_EQ(rig->transform().position(), start);

    game->updateGameState(tumble::RoundState::StickyDrag);
    engine::Object* dragger = engine::Object::Create("dragger");
    dragger->transform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    rig->follow = dragger;
    Frames(5);
    EXPECT_EQ(game->gameState(), tumble::RoundState::StickyDrag);
    EXPECT_GT(rig->transform().position().x, start.x);
    EXPECT_GT(rig->transform().position().y, start.y);
}

// The high tower view turns to the match's tower, or to the stage's tower without a match.
TEST_F(RoleCameraTest, HighTowerViewMovesToTheTowersHighCameraPoint) {
    for (bool withMatch : {true, false}) {
        SCOPED_TRACE(withMatch ? "the match's tower" : "the stage's tower");
        SetUp();  // a fresh world, rig and body for each case
        auto* tower = engine::Object::Create("Tower")->AddComponent<tumble::TowerController>();
        engine::Object* high = engine::Object::Create("HighTowerCamera");
        high->transform().SetPosition(Vector3(0.0f, 30.0f, 0.0f));
        tower->HighTowerCamera = high;
        if (withMatch) {
            // Only the match knows this tower.
            auto* game = engine::Object::Create("Game")->AddComponent<tumble::GameController>();
            game->towerController = tower;
            tumble::GameController::Instance = game;
            side->parts.game = game;
        } else {
            side->parts.tower = tower;
        }
        rig->mode = CameraMode::HighTower;
        rig->transform().SetPosition(Vector3(0.0f));
        Frames(10);
        EXPECT_GT(rig->transform().position().y, 1.0f);
    }
}

// Dropping in just under the top of its fall, the player is shown the match's tip.
TEST_F(RoleCameraTest, DropInShowsTheGameTipNearTheTop) {
    auto* ui = engine::Object::Create("Canvas")->AddComponent<tumble::UIController>();
    side->parts.hud = ui;
    engine::Object* tip = engine::Object::Create("tip");
    tip->SetActive(false);
    ui->tipText = tip;
    rig->mode = CameraMode::FirstAddPlayer;
    rig->fixedupdateSmooth = Vector3(0.0f, 69.5f, 0.0f);
    Frames(1);
    EXPECT_EQ(ui->gameTipRequests, 1);
    EXPECT_TRUE(tip->activeSelf());
}

TEST_F(RoleCameraTest, SmoothedHeadNeverLagsMoreThanItsLimit) {
    const float dt = engine::Time::fixedDeltaTime();
    Vector3 head(0.0f);
    rig->SmoothCamera(head, dt);
    for (int i = 0; i < 300; ++i) {
        head += Vector3(4.0f, 0.0f, 1.0f) * dt;  // a brisk run
        const Vector3 smoothed = rig->SmoothCamera(head, dt);
        EXPECT_LE(engine::Math3::Distance(smoothed, head), 0.25f + 1e-4f) << i;
    }
    const Vector3 respawn = head + Vector3(0.0f, 30.0f, 0.0f);
    EXPECT_EQ(rig->SmoothCamera(respawn, dt), respawn);
    RoleCameraController::SetSmoothing(0.0f);
    EXPECT_EQ(rig->SmoothCamera(respawn + Vector3(0.1f, 0, 0), dt), respawn + Vector3(0.1f, 0, 0));
}

TEST_F(RoleCameraTest, KnockedDownSoundPlaysOncePerFall) {
    engine::Object::Create("audio")->AddComponent<tumble::AudioController>();
    for (int i = 0; i < 32; ++i)
        tumble::AudioController::audioList.push_back(
            engine::AudioClip::Create("clip" + std::to_string(i), std::vector<float>(100, 0.0f), 1, 44100));
    rig->mode = CameraMode::BeginGame;
    auto plays = [] {
        int n = 0;
        for (const engine::AudioRecord& r : engine::Audio::Recorded())
            if (r.objectName == "CameraController" && r.kind != engine::AudioRecord::Kind::Stop) ++n;
        return n;
    };
    const RoleState sequence[] = {RoleState::Idle, RoleState::Unconscious, RoleState::Idle, RoleState::Dead};
    const int expected[] = {0, 1, 1, 2};
    for (size_t i = 0; i < std::size(sequence); ++i) {
        body->state = sequence[i];
        Frames(20);
        EXPECT_EQ(plays(), expected[i]) << i;
    }
}

TEST_F(RoleCameraTest, OrbitBackEndsWhenItCrossesItsTarget) {
    // 4 degrees per frame from 85: 89 is not past the target, the next turn to 93 crosses it. The
    // rig looks at the body as it circles, so it starts on the bearing it looks along.
    rig->mode = CameraMode::Follow;
    const Vector3 at85 = engine::Math3::Euler(0, 85, 0) * Vector3(0, 0, -18) + Vector3(0, 10, 0);
    rig->transform().SetPositionAndRotation(at85, engine::Math3::Euler(41, 85, 0));
    body->state = RoleState::Unconscious;
    Frames(3);
    EXPECT_EQ(rig->mode, CameraMode::Follow);  // lying down keeps it orbiting
    rig->transform().SetPositionAndRotation(at85, engine::Math3::Euler(41, 85, 0));
    body->state = RoleState::Idle;
    Frames(1);
    EXPECT_EQ(rig->mode, CameraMode::Follow);
    Frames(1);
    EXPECT_EQ(rig->mode, CameraMode::BeginGame);
}

TEST_F(RoleCameraTest, FadedSceneryIsRestoredAndForgotten) {
    // A see-through pipe between the player (ragdoll root) and the rig.
    auto* ragdollObject = engine::Object::Create("ragdoll");
    body->ragdoll = ragdollObject->AddComponent<tumble::Ragdoll>();
    rig->ragdoll = body->ragdoll;
    rig->transform().SetPosition(Vector3(-10, 0, 0));
    rig->mode = CameraMode::OverGame;
    engine::Object* pipe = testutil::MakeBox(Vector3(-5, 0, 0), Vector3(1, 1, 1), "waterpipe", 0.0f, 27);
    auto* renderer = pipe->AddComponent<engine::MeshRenderer>();
    // Its two materials are shared with a twin pipe out of the ray's way, which stays solid.
    const std::vector<std::shared_ptr<engine::Material>> shared = {std::make_shared<engine::Material>(),
                                                                   std::make_shared<engine::Material>()};
    renderer->SetSharedMaterials(shared);
    engine::Object* twin = testutil::MakeBox(Vector3(0, 50, 20), Vector3(1, 1, 1), "waterpipe", 0.0f, 27);
    twin->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(shared);
    Frames(3);
    ASSERT_EQ(rig->_ObstacleCollider.size(), 1u);
    for (const auto& m : renderer->sharedMaterials()) EXPECT_FLOAT_EQ(m->color.a, 0.4f);
    for (const auto& m : shared) EXPECT_FLOAT_EQ(m->color.a, 1.0f) << "the twin faded with the pipe";
    pipe->transform().SetPosition(Vector3(0, 50, 0));
    Frames(3);
    EXPECT_TRUE(rig->_ObstacleCollider.empty());
    for (const auto& m : renderer->sharedMaterials()) EXPECT_FLOAT_EQ(m->color.a, 1.0f);
}

// The play view keeps the player's head in the picture and in sight whatever the body does: a
// launch high above the stage, a fall past the stage's far wall (with the rim it went over in
// the picture too, not the sky alone), hanging under its rim, lying
// there, and the drop back in from the sky after the respawn. The stage is a thick disc-like
// block whose top is the floor; the head is moved along the road by hand, one physics step a
// frame, and the rig's own smoothing follows it.
TEST_F(RoleCameraTest, PlayViewKeepsTheHeadInSightThroughLaunchFallHangAndRespawn) {
    engine::Object* stage = testutil::MakeBox(Vector3(0.0f, -5.0f, 0.0f), Vector3(24.0f, 10.0f, 24.0f), "Ground");
    stage->SetLayer(10);
    auto* ragdollObject = engine::Object::Create("ragdoll");
    auto* ragdoll = ragdollObject->AddComponent<tumble::Ragdoll>();
    engine::Object* head = engine::Object::Create("head");
    ragdoll->partHead.transform = head;
    body->ragdoll = ragdoll;
    rig->ragdoll = ragdoll;
    auto* lens = rig->object().AddComponent<engine::Camera>();
    lens->SetAspect(540.0f / 960.0f);  // the phone held upright
    rig->gameCam = lens;
    rig->mode = CameraMode::BeginGame;
    rig->transform().SetPositionAndRotation(Vector3(-18.0f, 19.54f, 0.0f), engine::Math3::Euler(41, 90, 0));

    struct Leg {
        const char* what;
        RoleState state;
        Vector3 from, to;
        int frames;
        bool drop = false;  ///< dropped in over the stage: the floor under the body is shown too
        bool pastRim = false;  ///< fallen off the stage: the rim it went over is shown too
    };
    const Leg road[] = {
        {"standing", RoleState::Idle, {0, 1, 0}, {0, 1, 0}, 30},
        {"thrown up, still in the jump", RoleState::Jump, {0, 1, 0}, {4, 26, 0}, 50},
        {"falling towards the far rim", RoleState::Fall, {4, 26, 0}, {13, 2, 0}, 60},
        {"past the far wall", RoleState::FreeFall, {13, 2, 0}, {13, -9, 0}, 40, false, true},
        {"hanging under the far rim", RoleState::Climb, {12.4f, -1, 2}, {12.4f, -1, 2}, 60},
        {"lying below the rim", RoleState::Unconscious, {12.4f, -1.5f, 2}, {12.4f, -1.5f, 2}, 60},
        {"dropping back in", RoleState::Spawning, {0, 80, 0}, {0, 1, 0}, 80, true},
        {"standing again", RoleState::Idle, {0, 1, 0}, {0, 1, 0}, 60},
    };
    // After a tower hold the rig comes back from the tower's high view point and circles back
    // behind the player; a body still falling or dropping back in is followed on the way.
    const Leg afterTheTower[] = {
        {"falling after the tower time", RoleState::FreeFall, {-6, 50, -6}, {-13, 3, -8}, 60},
        {"dropping back in after it", RoleState::Spawning, {2, 30, 2}, {2, 1, 2}, 60, true},
        {"standing up again after it", RoleState::Idle, {2, 1, 2}, {2, 1, 2}, 40},
    };
    // Flung only a few metres, the body has come down beside the tower and stands or lies there
    // before the rig leaves the tower's high view, which looks at the tower, not at the body.
    const Leg besideTheTower[] = {
        {"lying beside the tower", RoleState::Unconscious, {2, 0.4f, -4}, {2, 0.4f, -4}, 20},
        {"standing beside the tower", RoleState::Idle, {2, 1, -4}, {2, 1, -4}, 20},
    };
    auto walk = [&](const Leg* legs, size_t count) {
    for (const Leg& leg : std::span(legs, count)) {
        body->state = leg.state;
        for (int i = 1; i <= leg.frames; ++i) {
            head->transform().SetPosition(engine::Math3::Lerp(leg.from, leg.to, static_cast<float>(i) / leg.frames));
            Frames(1, engine::Time::fixedDeltaTime());
            // The rig eases towards some views: from the second half of each leg on the head
            // must be shown, and through a drop from its first few frames on, while the rig
            // comes from the last leg's view.
            if (i < (leg.drop ? 6 : leg.frames / 2)) continue;
            const Vector3 at = head->transform().position();
            const Vector3 eye = lens->transform().position();
            const Vector3 v = lens->WorldToViewportPoint(at);
            const bool inPicture = v.z > 0.0f && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
            const float gap = engine::Math3::Distance(at, eye);
            const bool hidden = engine::Physics::Raycast(at, (eye - at) / gap, gap, 1 << 10);
            ASSERT_TRUE(inPicture && !hidden) << leg.what << ", frame " << i << ": head (" << at.x << ", " << at.y
                                              << ", " << at.z << ") seen at (" << v.x << ", " << v.y << ", " << v.z
                                              << ")" << (hidden ? ", behind the stage" : "");
            const Vector3 floor = lens->WorldToViewportPoint(Vector3(at.x, 0.0f, at.z));
            ASSERT_TRUE(!leg.drop || (floor.z > 0.0f && floor.y > 0.0f && floor.y < 1.0f))
                << leg.what << ", frame " << i << ": the floor under the head seen at (" << floor.x << ", " << floor.y
                << ", " << floor.z << ")";
            const Vector3 rim = lens->WorldToViewportPoint(Vector3(12.0f, 0.0f, at.z));
            ASSERT_TRUE(!leg.pastRim || (rim.z > 0.0f && rim.x > 0.0f && rim.x < 1.0f && rim.y > 0.0f && rim.y < 1.0f))
                << leg.what << ", frame " << i << ": the rim seen at (" << rim.x << ", " << rim.y << ", " << rim.z << ")";
        }
    }
    };
    walk(road, std::size(road));
    rig->mode = CameraMode::Follow;
    rig->transform().SetPositionAndRotation(Vector3(0.0f, 12.6f, -8.0f), engine::Math3::Euler(41, 0, 0));
    walk(afterTheTower, std::size(afterTheTower));
    rig->mode = CameraMode::Follow;
    body->transform().SetPosition(Vector3(2.0f, 0.0f, -4.0f));  // the orbit circles the body's ball
    rig->transform().SetPositionAndRotation(Vector3(0.0f, 9.0f, -8.0f), engine::Math3::Euler(30, 4, 0));
    walk(besideTheTower, std::size(besideTheTower));
}

// A body lying beside a pillar of the stage, the rig still where an earlier view of it stood:
// easing straight to its place, the eye would pass behind the pillar; it cuts there instead, and
// on the way its heading keeps the head in the picture.
TEST_F(RoleCameraTest, CloseViewCutsRatherThanPassBehindTheStage) {
    testutil::MakeBox(Vector3(-1.0f, 1.5f, -1.5f), Vector3(0.5f, 3.0f, 0.5f), "Ground")->SetLayer(10);
    auto* ragdoll = engine::Object::Create("ragdoll")->AddComponent<tumble::Ragdoll>();
    engine::Object* head = engine::Object::Create("head");
    head->transform().SetPosition(Vector3(0.0f, 0.2f, 0.0f));
    ragdoll->partHead.transform = head;
    body->ragdoll = ragdoll;
    rig->ragdoll = ragdoll;
    auto* lens = rig->object().AddComponent<engine::Camera>();
    lens->SetAspect(540.0f / 960.0f);
    rig->gameCam = lens;
    rig->mode = CameraMode::BeginGame;
    body->state = RoleState::Unconscious;
    const Vector3 start(4.0f, 4.2f, -6.0f);
    rig->transform().SetPositionAndRotation(start, engine::Math3::Euler(30, -34, 0));
    for (int i = 0; i < 40; ++i) {
        Frames(1, engine::Time::fixedDeltaTime());
        const Vector3 at = head->transform().position();
        const Vector3 eye = rig->transform().position();
        const float gap = engine::Math3::Distance(at, eye);
        ASSERT_FALSE(engine::Physics::Raycast(at, (eye - at) / gap, gap, 1 << 10))
            << "frame " << i << ": eye (" << eye.x << ", " << eye.y << ", " << eye.z << ") behind the pillar";
        const Vector3 v = lens->WorldToViewportPoint(at);
        ASSERT_TRUE(v.z > 0.0f && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f)
            << "frame " << i << ": head seen at (" << v.x << ", " << v.y << ", " << v.z << ")";
    }
    EXPECT_LT(engine::Math3::Distance(rig->transform().position(), Vector3(-8.0f, 4.2f, 0.0f)), 0.1f);
}

TEST(PlayerCameraStates, GunnerViewJumpsAndHighViewIsRateLimited) {
    struct World : testutil::TestWorld {
        void TestBody() override {}
        void Run() {
            SetUp();
            auto* cam = engine::Object::Create("cam")->AddComponent<tumble::PlayerCamera>();
            engine::Object* gunner = engine::Object::Create("TowerCamera");
            gunner->transform().SetPositionAndRotation(Vector3(3, 4, 5), engine::Math3::Euler(0, 90, 0));
            cam->setTurnToCamera(gunner);
            cam->updateCameraState(3);
            Frames(1);
            EXPECT_EQ(cam->transform().position(), Vector3(3, 4, 5));
            EXPECT_GT(engine::Math3::Angle(cam->transform().rotation(), gunner->transform().rotation()), 1.0f);
            cam->SetTurnToHighPos(Vector3(3, 104, 5), engine::Math3::Euler(0, 0, 0));
            cam->updateCameraState(9);
            Frames(1, 0.1f);
            EXPECT_NEAR(cam->transform().position().y, 8.0f, 1e-3f);
            TearDown();
        }
    } world;
    world.Run();
}

}  // namespace
