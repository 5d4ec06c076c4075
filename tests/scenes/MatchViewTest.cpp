#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "arena/TowerController.h"
#include "arena/TowerGearController.h"
#include "characters/Body.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/platform/Input.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/StartGame.h"
#include "scenes/Scenes.h"

namespace {

using engine::Vector3;
using RoleState = tumble::GameConstants::RoleState;
using CameraMode = tumble::GameConstants::CameraMode;
namespace names = tumble::names;

// What the player sees of a match on the shipped stage, through the match camera.
class MatchView : public testutil::TestWorld {
protected:
    void Open(int mode = 1) {
        engine::Preferences::SetInt("PlayerGameModel", mode);
        engine::Preferences::SetInt("PlayerGame" + std::to_string(mode), 1);  // played before: no introduction
        tumble::RegisterGameScenes();
        engine::SceneManager::LoadSceneImmediate(names::kStage1Index);
    }
    static bool InView(const engine::Camera& cam, const Vector3& world) {
        const Vector3 v = cam.WorldToViewportPoint(world);
        return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
    }
};

// From the ready count-down on, the camera shows the arena and the player; it never looks at
// the sky or past the arena while the match begins.
TEST_F(MatchView, TheCameraShowsTheArenaAndThePlayerFromTheCountDownOn) {
    Open();
    tumble::GameController* game = nullptr;
    int watched = 0, lost = 0, afterGo = 0;
    for (int i = 0; i < 2500 && afterGo < 150; ++i) {
        Frames(1, 0.02f);
        game = tumble::GameController::Instance.Get();
        if (!game || (game->gameState() != tumble::RoundState::Ready && game->gameState() != tumble::RoundState::Playing)) continue;
        if (game->gameState() == tumble::RoundState::Playing) ++afterGo;
        const engine::Camera* cam = game->humanCamera.Get();
        ASSERT_NE(cam, nullptr);
        engine::Object* player = game->getMainPlayer();
        const tumble::Ragdoll* rag = player ? player->GetComponentInChildren<tumble::Ragdoll>() : nullptr;
        ++watched;
        if (!InView(*cam, Vector3(0.0f)) || !rag || !InView(*cam, rag->transform().position())) ++lost;
    }
    ASSERT_GT(afterGo, 0) << "the match never reached GO";
    EXPECT_GT(watched, 200);
    EXPECT_EQ(lost, 0) << "frames from the count-down on that showed neither the arena's centre nor the player";
}

// The name over each character stays clear of it and smaller than it, on a small and a large
// portrait screen alike.
TEST_F(MatchView, NameLabelsStandAboveTheCharactersAndDoNotHideThem) {
    Open();
    tumble::GameController* game = nullptr;
    int afterGo = 0;
    for (int i = 0; i < 2500 && afterGo < 100; ++i) {
        Frames(1, 0.02f);
        game = tumble::GameController::Instance.Get();
        if (game && game->gameState() == tumble::RoundState::Playing) ++afterGo;
    }
    ASSERT_EQ(afterGo, 100);
    const engine::Camera* cam = game->humanCamera.Get();
    ASSERT_NE(cam, nullptr);
    for (const auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(testing::Message() << w << "x" << h);
        engine::Screen::SetSize(w, h);
        int checked = 0;
        for (const auto& handle : game->allPlayerList) {
            engine::Object* root = handle.Get();
            tumble::Ragdoll* rag = root ? root->GetComponentInChildren<tumble::Ragdoll>() : nullptr;
            engine::Object* tag = rag ? rag->nameTag.Get() : nullptr;
            engine::Transform* nameObject = tag ? tag->transform().Find("Name") : nullptr;
            auto* name = nameObject ? nameObject->object().GetComponent<engine::TextMesh>() : nullptr;
            if (!name || name->text.empty() || !rag->partHead.transform) continue;
            SCOPED_TRACE(name->text);
            Vector3 local[4];
            name->LocalQuad(local);
            float labelTop = -1e9f, labelBottom = 1e9f;
            for (const Vector3& corner : local) {
                const float y = cam->WorldToScreenPoint(name->transform().TransformPoint(corner)).y;
                labelTop = std::max(labelTop, y);
                labelBottom = std::min(labelBottom, y);
            }
            // The character from its feet (the ball under it) to the top of its head.
            const Vector3 head = rag->partHead.transform->transform().position();
            const float headTop = cam->WorldToScreenPoint(head + Vector3(0.0f, 0.15f, 0.0f)).y;
            const float feet = cam->WorldToScreenPoint(rag->transform().position() - Vector3(0.0f, 0.3f, 0.0f)).y;
            const float bodyHeight = headTop - feet;
            ASSERT_GT(bodyHeight, 0.0f);
            EXPECT_GT(labelBottom, headTop) << "the label overlaps its character";
            EXPECT_LT(labelTop - labelBottom, 0.8f * bodyHeight) << "the label is as tall as its character";
            EXPECT_GT(labelTop - labelBottom, 0.004f * static_cast<float>(h)) << "too small to read";
            ++checked;
        }
        EXPECT_GE(checked, 2);
    }
}

// The player's head stays in the picture and in sight, frame after frame, through what the tower
// stage does to a body: the first drop-in from the sky, a respawn dropped by the spawner from its
// own height, standing behind the tower, a knock-down against the tower's base and one at the foot
// of a crate, each until the body stands again.
TEST_F(MatchView, TheHeadStaysInThePictureThroughDropsAndKnockDownsByTheTowerAndACrate) {
    Open(3);
    tumble::GameController* game = nullptr;
    tumble::Body* body = nullptr;
    const engine::Transform* head = nullptr;
    // Everything of the stage that can stand in front of a body: floor, walls, the tower, crates.
    const int stage = (1 << 0) | (1 << names::kLayerIgnoreLadder) | (1 << names::kLayerGround) |
                      (1 << names::kLayerTowerBase);
    std::string leg = "the first drop-in";
    float highest = 0.0f;
    int frames = 0;
    // Through a drop, from its first frame to the landing, the picture also shows the stage the
    // body falls to, never the sky alone.
    bool dropping = true;
    int dropFrames = 0;
    auto showsStage = [&](const engine::Camera& cam) {
        for (float x = 0.1f; x < 1.0f; x += 0.2f)
            for (float y = 0.05f; y < 1.0f; y += 0.1f) {
                const engine::Ray ray = cam.ViewportPointToRay(Vector3(x, y, 0.0f));
                if (engine::Physics::Raycast(ray.origin, ray.direction, 500.0f, stage,
                                             engine::QueryTriggerInteraction::Ignore))
                    return true;
            }
        return false;
    };
    // One frame, then the head as the frame showed it: inside the picture, nothing of the stage
    // between it and the lens. A failure names the leg, the frame and the poses.
    auto frame = [&]() -> bool {
        Frames(1, 0.02f);
        game = tumble::GameController::Instance.Get();
        engine::Object* player = game ? game->getMainPlayer() : nullptr;
        body = player ? player->GetComponentInChildren<tumble::Body>() : nullptr;
        const tumble::Ragdoll* rag = body ? body->ragdoll.Get() : nullptr;
        head = rag && rag->partHead.transform ? &rag->partHead.transform->transform() : nullptr;
        const engine::Camera* cam = game ? game->mainCamera.Get() : nullptr;
        // The rig places itself from the player's first frame on; the gunner's view on the tower
        // is the match's other camera.
        if (!head || !cam || ++frames < 2 || cam != game->humanCamera.Get()) return true;
        const Vector3 at = head->position();
        highest = std::max(highest, at.y);
        const Vector3 eye = cam->transform().position();
        const Vector3 v = cam->WorldToViewportPoint(at);
        const bool inPicture = v.z > 0.0f && v.x > 0.02f && v.x < 0.98f && v.y > 0.02f && v.y < 0.98f;
        const float gap = engine::Math3::Distance(at, eye);
        engine::RaycastHit hit;
        // The magic boxes are loot, set down anywhere and taken away again, not the stage.
        const bool hidden = engine::Physics::Raycast(at, (eye - at) / gap, hit, gap, stage,
                                                     engine::QueryTriggerInteraction::Ignore) &&
                            hit.collider && hit.collider->object().name() != names::kMagicBoxTouch;
        dropping = dropping && !body->onGround;
        const bool stageShown = !dropping || showsStage(*cam);
        dropFrames += dropping ? 1 : 0;
        EXPECT_TRUE(inPicture && !hidden && stageShown)
            << leg << ", frame " << frames << ": head (" << at.x << ", " << at.y << ", " << at.z << ") seen at (" << v.x
            << ", " << v.y << ", " << v.z << ") from (" << eye.x << ", " << eye.y << ", " << eye.z << ")"
            << (hidden && hit.collider ? ", behind " + hit.collider->object().name() : std::string())
            << (stageShown ? std::string() : ", the stage out of the picture");
        return inPicture && !hidden && stageShown;
    };
    auto rig = [&] { return game->getMainPlayer()->GetComponent<tumble::Role>()->cameraController.Get(); };
    auto standing = [&] {
        return body && body->onGround && body->IsStoodUp() &&
               (body->state == RoleState::Idle || body->state == RoleState::Walk);
    };
    // Frames until the body has stood for a second, or the time runs out; false when any frame
    // lost the head (the first loss is reported, the rest of the leg is not).
    bool layDown = false;
    auto untilStoodFor = [&](float seconds, int limit) {
        int stood = 0;
        layDown = false;
        for (int i = 0; i < limit && stood < seconds / 0.02f; ++i) {
            if (!frame()) return false;
            stood = standing() ? stood + 1 : 0;
            layDown = layDown || (body && body->state == RoleState::Unconscious);

        }
        EXPECT_GE(stood, seconds / 0.02f) << leg << ": the body did not stand again";
        return true;
    };
    // Standing in the open, the play view is back at its usual pose: from the side and above,
    // looking along +x.
    auto usualView = [&] {
        const engine::Camera* cam = game->mainCamera.Get();
        const Vector3 e = cam->transform().eulerAngles();
        EXPECT_NEAR(cam->transform().position().y, 19.54f, 0.5f) << leg;
        EXPECT_NEAR(e.x, 41.0f, 1.0f) << leg;
        EXPECT_NEAR(e.y, 90.0f, 1.0f) << leg;
    };

    for (int i = 0; i < 1500; ++i) {
        if (!frame()) return;
        if (game && game->gameState() == tumble::RoundState::Playing && tumble::StartGame::instance &&
            tumble::StartGame::instance->readyGamesIsGO)
            break;
    }
    ASSERT_TRUE(body && head && game->isHasTower) << "the tower match never reached GO";
    EXPECT_GT(highest, 70.0f) << "the first drop-in starts in the sky";
    EXPECT_GT(dropFrames, 100) << "the first drop-in";
    if (!untilStoodFor(0.5f, 500)) return;
    usualView();

    leg = "the respawn drop";
    highest = 0.0f;
    dropping = true;
    dropFrames = 0;
    tumble::Logic::resetPlayer();
    if (!untilStoodFor(0.5f, 600)) return;
    EXPECT_GT(highest, 70.0f) << "the spawner drops the body from the sky";
    EXPECT_GT(dropFrames, 100) << leg;
    usualView();

    // The camera looks along +x: the far side of the tower's base and of a crate hide what lies
    // right behind them from the usual views. The second crate stands across the view.
    struct Spot {
        const char* what;
        Vector3 at;
    };
    const engine::Object* crate = engine::Object::Find(std::string(names::kBrickPrefix) + "2");
    ASSERT_NE(crate, nullptr);
    const Vector3 c = crate->transform().position();
    const Spot spots[] = {
        {"behind the tower", Vector3(1.5f, 0.6f, 0.4f)},
        {"at the foot of a crate", Vector3(c.x + 0.7f, 0.6f, c.z)},
    };
    // Standing, the play view keeps looking along +x (the way the stick steers), however it
    // climbs to see the head.
    auto heading = [&] {
        EXPECT_NEAR(game->mainCamera->transform().eulerAngles().y, 90.0f, 2.0f) << leg;
    };
    for (const Spot& spot : spots) {
        leg = std::string("standing ") + spot.what;
        body->SetPosition(spot.at);
        if (!untilStoodFor(1.0f, 400)) return;
        heading();
        leg = std::string("knocked down ") + spot.what;
        body->state = RoleState::Spawning;  // as a hit does
        body->KnockBack(Vector3(-1.0f, 0.0f, 0.0f));  // towards what stands in front of it
        if (!untilStoodFor(1.0f, 600)) return;
        EXPECT_TRUE(layDown) << leg << ": the body never lay down";
        EXPECT_LT(std::abs(head->position().z - spot.at.z), 1.5f) << leg << ": the body rolled away";
    }
    // From behind the tower out into the open: the eye that climbed to see the head comes down.
    leg = "standing behind the tower again";
    body->SetPosition(spots[0].at);
    if (!untilStoodFor(1.0f, 400)) return;
    heading();
    leg = "standing in the open after the tower";
    body->SetPosition(Vector3(-4.0f, 0.6f, -4.0f));
    if (!untilStoodFor(1.0f, 400)) return;
    usualView();

    // Off the rim: walked off by the keys on the far side, on the camera's side and across the
    // view both ways, and knocked off; each body falls past the stage's wall, below the floor,
    // until the spawner takes it back up and drops it in again; a hard hit flings it some 100 m
    // out, and high, towards the lens or away from it. Below the floor the picture
    // holds the stage it left as well, not the player against the sky alone, also for a body
    // carried off across the view, further out sideways than the upright picture is wide.
    struct Off {
        const char* what;
        Vector3 out;  ///< the way off the stage
        engine::KeyCode key;  ///< walks that way; none: knocked that way
        float fling = 0.0f;  ///< m/s out and up a hard hit gives every piece of the body
    };
    const Off offs[] = {
        {"walked off the far rim", Vector3(1, 0, 0), engine::KeyCode::W},
        {"walked off the near rim", Vector3(-1, 0, 0), engine::KeyCode::S},
        {"walked off the rim across the view", Vector3(0, 0, 1), engine::KeyCode::A},
        {"walked off the rim across the view the other way", Vector3(0, 0, -1), engine::KeyCode::D},
        {"knocked off the far rim", Vector3(1, 0, 0), engine::KeyCode::None},
        {"knocked off the rim across the view", Vector3(0, 0, -1), engine::KeyCode::None},
        {"flung far off the far rim and high", Vector3(1, 0, 0), engine::KeyCode::None, 14.0f},
        {"flung far off the near rim and high, past the lens", Vector3(-1, 0, 0), engine::KeyCode::None, 14.0f},
    };
    for (const Off& off : offs) {
        const bool knocked = off.key == engine::KeyCode::None;
        leg = std::string("standing near the rim before being ") + off.what;
        body->SetPosition(off.out * (knocked ? 9.8f : 8.5f) + Vector3(0.0f, 0.6f, 0.0f));
        if (!untilStoodFor(1.0f, 400)) return;
        leg = off.what;
        if (knocked) {
            body->state = RoleState::Spawning;  // as a hit does
            body->KnockBack(off.out);
            for (const auto& piece : body->rigidbodies)
                if (engine::Rigidbody* rb = piece.Get())
                    rb->SetVelocity(rb->velocity() + (off.out + Vector3(0, 1, 0)) * off.fling);
        } else {
            engine::Input::InjectKey(off.key, true);
        }
        // Every frame up to the one in which the body is taken back up.
        bool respawned = false;
        for (int i = 0; i < 600 && !respawned; ++i) {
            const float before = head->position().y;
            if (!frame()) break;
            respawned = head->position().y > before + 10.0f;
            // The play view's own pose from the side and above holds a body still walking in the air.
            const bool below = !respawned && head->position().y < -1.0f && !standing() &&
                               body->state != RoleState::Walk && body->state != RoleState::Idle;
            if (below && !showsStage(*game->mainCamera.Get())) {
                ADD_FAILURE() << leg << ", frame " << frames << ": head at " << head->position().y
                              << " m, the stage out of the picture";
                break;
            }
        }
        if (!knocked) engine::Input::InjectKey(off.key, false);
        if (::testing::Test::HasFailure()) return;
        ASSERT_TRUE(respawned) << leg << ": never fell off";
        leg = std::string("dropping back in after being ") + off.what;
        dropping = true;
        dropFrames = 0;
        if (!untilStoodFor(0.5f, 600)) return;
        EXPECT_GT(dropFrames, 50) << leg;
    }

    // The tower's own road: mounted from its pad, the player is flung off when the time runs out
    // and dropped back in; the camera comes back from the tower's high view and circles round
    // behind the player.
    leg = "the tower's time and after";
    tumble::TowerController* tower = game->towerController.Get();
    engine::Object* pad = tumble::TowerGearController::instance ? tumble::TowerGearController::instance->GetOpenTowerGear() : nullptr;
    ASSERT_TRUE(tower && pad);
    const Vector3 feet = body->transform().position();
    pad->transform().SetPosition(Vector3(feet.x, 0.0f, feet.z));
    for (int i = 0; i < 200 && !tower->getHoldPlayer(); ++i)
        if (!frame()) return;
    ASSERT_TRUE(tower->getHoldPlayer()) << "the player never mounted";
    for (int i = 0; i < 3000 && tower->getHoldPlayer(); ++i)
        if (!frame()) return;
    ASSERT_FALSE(tower->getHoldPlayer()) << "the tower time never ran out";
    for (int i = 0; i < 3000 && rig()->mode != CameraMode::BeginGame; ++i)
        if (!frame()) return;
    EXPECT_EQ(rig()->mode, CameraMode::BeginGame) << "the camera never came back behind the player";
}

}  // namespace
