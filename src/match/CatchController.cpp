/*
 * Flies a thrown ball from its start along a computed parabola, then hands it to the physics
 * engine at its first contact with ground or battery. State 0 means the path places the ball and
 * state 1 that it rolls free; OnCollisionEnter makes that change and FixedUpdate acts on it. A
 * ball that stops or falls too low goes through destroySelf, which frees dragged bodies before the
 * object is destroyed. The ended_ flag shuts out steps and contacts that still arrive afterwards.
 */
#include "match/CatchController.h"
#include "match/BallFlight.h"

#include <algorithm>

#include "characters/Body.h"
#include "characters/IBody.h"
#include "characters/PlayerInfo.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/AudioController.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "records/LoadStageAndBallXML.h"
#include "records/MatchSetup.h"
#include "match/BallDataLoader.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/HelpUiController.h"
#include "match/Logic.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ThrowBallFactory.h"

namespace tumble {


using engine::Vector3;

namespace {

constexpr const char* kTag = "CatchController";
constexpr int kLandingSound = 5;

}  // namespace

float CatchController::GetGameModelScale(int v) { return LoadStageAndBallXML::ModeScale(v, 0.0f); }

void CatchController::InitPhysicsData(int type) { ApplyBallPhysicsRow(object(), type); }

void CatchController::Start() {
    if (engine::Transform* trail = transform().Find(names::kBallTrail)) trail->object().SetActive(true);
    // The path is built from beginPos and endPos here, so both must be set before Start runs.
    path = ParabolaPath(beginPos, endPos, kPathHeight, kGravity);
    state = 0;
    if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetIsKinematic(false);
        // Gravity stays off while the path places the ball, or the two would pull against each
        // other; the first landing turns it on.
        rb->SetUseGravity(false);
    }
    if (engine::Collider* collider = GetComponent<engine::Collider>()) collider->SetEnabled(true);
    BallInfo* info = GetComponent<BallInfo>();
    // A ball that already drags bodies flies at an adjusted speed. Without a factory the size
    // level comes from the no-match setup.
    if (info && info->isMass) {
        const ThrowBallFactory* factory = ThrowBallFactory::instance.Get();
        speed = DraggingSpeed(*info, speed, (factory ? factory->setup() : MatchSetup::NoMatch()).sizeLevel);
    }
}

void CatchController::FixedUpdate() {
    if (ended_) return;
    if (state == 0) {
        StepAlongPath(object(), path, dTime, speed);
        // Past kArmTime the ball swaps its layer and tag for those of a live ball. The tag test
        // keeps the swap from repeating on every later step, and it happens only while the ball is
        // still on its path.
        if (dTime > kArmTime && !object().CompareTag(names::kTagBall)) {
            object().SetLayer(names::kLayerBall);
            object().SetTag(names::kTagBall);
        }
    } else if (state == 1) {
        if (BallStopped(transform().position(), lastPos, currentTime, checkTime, kStopDistanceSqr)) {
            destroySelf();
            return;
        }
    }
    // Checked in both states, so a ball that misses the stage and never touches anything still
    // ends.
    if (transform().position().y < kFallOutHeight) destroySelf();
}

void CatchController::OnCollisionEnter(const engine::Collision& collision) {
    if (ended_ || !collision.gameObject) return;
    engine::Object& other = *collision.gameObject;
    // A collision reported without contact points falls back to the ball's own position.
    const Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    const BallInfo* info = GetComponent<BallInfo>();

    // In the training yard a thrown ball's landing brings the dummy's lesson on.
    if (other.CompareTag(names::kTagGround) && GameData::IsNewPlayerHelp && info &&
        info->rollerType == BallInfo::kThrownBall)
        if (HelpUiController* help = HelpUiController::instance.Get()) help->showAi();
    ShowContactMarks(other, point, info, BallSmokeTimes, BallDustTimes, BallStarTimes);

    engine::Rigidbody* rb = GetComponent<engine::Rigidbody>();
    // The sound plays on every such contact, but the state test lets only the first one push the
    // ball and switch gravity on.
    if (other.layer() == names::kLayerIgnoreLadder || other.layer() == names::kLayerGround) {
        if (AudioController* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(kLandingSound, &other);
        if (state == 0) {
            state = 1;
            if (rb) {
                // The push goes forward and up: a moveDir of (1, 0, 0) gives a force of (300, 300,
                // 0), a hop at 45 degrees.
                rb->AddForce(Vector3(moveDir.x * 300.0f, 300.0f, moveDir.z * 300.0f));
                rb->SetUseGravity(true);
            }
        }
    } else if (other.layer() == names::kLayerBattery && state == 0) {
        // The bounce off a battery runs against the path's velocity at this moment: (0, -2, 6)
        // gives a force of (0, 20, -60).
        const Vector3 v = path.GetVelocity(dTime);
        state = 1;
        if (rb) {
            rb->AddForce(-10.0f * v);
            rb->SetUseGravity(true);
        }
    }
}

// Puts each dragged body back into play, the player through the round state, camera and Logic, a
// bot through the roster. It does nothing for a ball that isn't sticky or drags nobody.
void CatchController::ReleaseDragged(BallInfo& ball) {
    if (!ball.IsSticky() || !ball.isMass) return;
    for (const auto& dragged : ball.massPlayerList) {
        engine::Object* o = dragged.Get();
        IBody* body = o ? o->GetComponent<IBody>() : nullptr;
        if (!body) continue;  // a dragged body that left the match has nothing to release
        // A hit took the last life while the ball held it: the body is out and leaves the match
        // shortly; putting it back on the stage would let it play on until then.
        if (const PlayerScore* entry = PlayerScoreController::EntryOf(body->RoleObject()); entry && !entry->isAlive)
            continue;
        if (body->IsPlayerBody()) {
            // The guarded setter keeps a finished match finished.
            if (GameController* game = GameController::Instance.Get()) game->updateGameState(RoundState::Playing);
            // The camera lets go of its follow target only if the body, its role and the camera
            // controller can all still be reached; the player is reset either way.
            if (const Body* player = dynamic_cast<const Body*>(body))
                if (const Role* role = player->player.Get())
                    if (RoleCameraController* cam = role->cameraController.Get()) cam->follow.Reset();
            Logic::resetPlayer();
        } else if (GameController* game = GameController::Instance.Get()) {
            // The bots' roster puts a dragged bot back into play.
            game->bots->ResetBot(*o);
        }
    }
    // With the flag and the list cleared, a second call returns at its first test and releases
    // nobody twice.
    ball.isMass = false;
    ball.massPlayerList.clear();
}

void CatchController::destroySelf() {
    if (ended_) return;
    // Set before anything else, because the object lives on until the end of the frame and a
    // further call must not repeat the release.
    ended_ = true;
    BallInfo* info = GetComponent<BallInfo>();
    if (info) ReleaseDragged(*info);
    // A training ball that left the yard never touches the ground: its end brings the dummy all
    // the same, or the newcomer would wait for it forever.
    if (GameData::IsNewPlayerHelp && info && info->rollerType == BallInfo::kThrownBall)
        if (HelpUiController* help = HelpUiController::instance.Get()) help->showAi();
    // The manager drops the ball while the object still exists to be passed to it.
    if (CatchManager* manager = CatchManager::instance.Get()) manager->RemoveThrown(object());
    engine::Object::Destroy(&object());
}

}  // namespace tumble
