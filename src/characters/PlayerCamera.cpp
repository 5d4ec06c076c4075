/*
 * Moves the camera by a state number: each Update runs the branch for cameraState against goals
 * that the setters stored earlier. States 4 and 6 are transitions that end by switching to state
 * 2, which keeps following the `follow` object. Goals held as handles are checked on each use, so
 * a state whose goal is gone leaves the camera where it is.
 */
#include "characters/PlayerCamera.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Time.h"

namespace tumble {

namespace {

using engine::Vector3;

// The arc is centred on the world origin. From (2,0,0) to (0,4,0) at t 0.5, the direction turns 45
// degrees and the length becomes 2 + (4 - 2) * 0.5 = 3.
Vector3 SlerpPosition(const Vector3& a, const Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Spherical interpolation of positions: direction and length are blended separately.
    const float la = glm::length(a), lb = glm::length(b);
    // A point at the origin has no direction to divide out, so the blend falls back to a straight
    // line.
    if (la < 1e-5f || lb < 1e-5f) return engine::Math3::Lerp(a, b, t);
    const engine::Quaternion turn = engine::Math3::FromToRotation(a / la, b / lb);
    const engine::Quaternion part = engine::Math3::Slerp(engine::Quaternion(1, 0, 0, 0), turn, t);
    return part * (a / la) * (la + (lb - la) * t);
}

}  // namespace

void PlayerCamera::Start() { player = engine::Object::Find("player"); }

void PlayerCamera::setTurnToCamera(engine::Object* object) { turnToCamera = object; }
// Kept as plain values, so state 9 needs no living object to aim for.
void PlayerCamera::SetTurnToHighPos(const Vector3& position, const engine::Quaternion& rotation) {
    HighTowerCameraPos = position;
    HighTowerCameraRotation = rotation;
}
void PlayerCamera::setCameraFollow(engine::Object* object) { follow = object; }
void PlayerCamera::setPlayer(engine::Object* object) { player = object; }
void PlayerCamera::setDeadPlayer(engine::Object* object) { deadPlayer = object; }

// Jumps without blending and leaves cameraState alone, so an active state moves the camera on from
// here.
void PlayerCamera::endGame() {
    if (engine::Object* pose = cameraPos1.Get())
        transform().SetPositionAndRotation(pose->transform().position(), pose->transform().rotation());
}

void PlayerCamera::startGame() {
    // A repeated call restarts the one-second wait instead of leaving two timers running.
    StopCoroutine("Timer");
    // The pointer is passed as a parameter because a coroutine keeps its parameters, while
    // captures would die with the temporary lambda.
    StartCoroutine([](PlayerCamera* self) -> engine::Routine {
        co_await engine::WaitForSeconds(1.0f);
        self->isUpdate = true;
    }(this), "Timer");
}

void PlayerCamera::resetTemp() {
    temp1.x = 8.0f;
    temp2.x = 8.0f;
    distance = 8.0f;
}

void PlayerCamera::Update() {
    const float df = engine::Time::fixedDeltaTime();
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    auto flyTo = [&](const engine::Transform& goal, float f) {
        t.SetPosition(SlerpPosition(t.position(), goal.position(), f));
        t.SetRotation(engine::Math3::Slerp(t.rotation(), goal.rotation(), std::clamp(f, 0.0f, 1.0f)));
    };
    // Closes a share of the remaining gap on each call: a fixed step of 0.02 gives 0.2, a fifth.
    // The blended rotation is normalized because a linear blend shortens it.
    auto followStep = [&](const engine::Transform& goal) {
        const float f = std::clamp(df * 10.0f, 0.0f, 1.0f);
        t.SetPosition(engine::Math3::Lerp(t.position(), goal.position(), f));
        t.SetRotation(glm::normalize(glm::lerp(t.rotation(), goal.rotation(), f)));
    };
    switch (cameraState) {
        case 1:
            if (engine::Object* pose = cameraPos2.Get()) flyTo(pose->transform(), 2.0f * df);
            break;
        case 2:
        case 8:
            if (engine::Object* f = follow.Get()) followStep(f->transform());
            break;
        case 3:
            // Position is locked to the gunner while the rotation eases in at `speed`.
            if (engine::Object* gunner = turnToCamera.Get()) {
                t.SetRotation(engine::Math3::Slerp(t.rotation(), gunner->transform().rotation(),
                                                   std::clamp(speed * df, 0.0f, 1.0f)));
                t.SetPosition(gunner->transform().position());
            }
            break;
        case 4:
            if (engine::Object* gunner = turnToCamera.Get()) {
                resetTime += df;
                const Vector3 fwd = gunner->transform().forward();
                // One unit behind a level-facing gunner, raised by offset.y: forward (0,0,1) adds
                // (0, offset.y, -1).
                const Vector3 goal = gunner->transform().position() + Vector3(-fwd.x, offset.y, -fwd.z);
                t.SetPosition(engine::Math3::Lerp(t.position(), goal, std::clamp(df * 8.0f, 0.0f, 1.0f)));
                // Turning waits until 0.8, so the camera pulls back first.
                if (resetTime >= 0.8f && cameraPos1) {
                    const engine::Quaternion g = gunner->transform().rotation();
                    const engine::Quaternion p1 = cameraPos1->transform().rotation();
                    const engine::Quaternion target(-g.w, p1.x, -g.y, -g.z);
                    t.SetRotation(glm::normalize(glm::lerp(t.rotation(), target, std::clamp(df * 8.0f, 0.0f, 1.0f))));
                }
                // The snap removes what the blend left over before state 2 takes over.
                if (resetTime >= 1.0f) {
                    t.SetRotation(gunner->transform().rotation());
                    cameraState = 2;
                }
            }
            break;
        case 6:
            if (engine::Object* f = follow.Get()) {
                flyTo(f->transform(), 2.0f * df);
                // Easing only nears its goal, so being within 0.4 units counts as arrival.
                if (engine::Math3::Distance(t.position(), f->transform().position()) < 0.4f) cameraState = 2;
            }
            break;
        case 9:
            // Constant rates, 40 degrees and 40 units per second, which stop exactly on the goal.
            t.SetRotation(engine::Math3::RotateTowards(t.rotation(), HighTowerCameraRotation, dt * 40.0f));
            t.SetPosition(engine::Math3::MoveTowards(t.position(), HighTowerCameraPos, dt * 40.0f));
            break;
        default:
            break;
    }
}

}  // namespace tumble
