/*
 * Runs a stage gear as a small state machine whose state is the animator's "animation" integer.
 * Callers start a push or a fall, or report a body standing on the floor block through
 * stayOnBox57, which triggers the fall after a short stay. Clip-end events and one delayed call
 * move it on from there, switching the floor's collider as they go. Awake registers the callbacks
 * by name and Start attaches those names to the clips, so the strings in both must match.
 */
#include "arena/NewSceneController.h"

#include <string>

#include "arena/StageGearClips.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Input.h"

namespace tumble {

engine::Handle<NewSceneController> NewSceneController::instance;
static const ClassStatics::Registrar kStaticsNewSceneController{"NewSceneController", [] {
    NewSceneController::instance.Reset();
}};

namespace {
constexpr const char* kTag = "SceneGear";
constexpr const char* kFallBack = "FallBackAnimation";
constexpr float kStayToFall = 0.5f;   // s on the floor block before it drops
constexpr float kFallSeconds = 5.0f;  // s it stays down
}  // namespace

void NewSceneController::Awake() {
    instance = this;
    animator = GetComponent<engine::Animator>();
    RegisterInvokable("PushEndEvent", [this] {
        engine::Log::Info(kTag, "PushEndEvent");
        SetAnimation(2);
    });
    RegisterInvokable("FallEndEvent", [this] {
        engine::Log::Info(kTag, "机关消失完毕！！！");
        FallBoxCollider(false);
    });
    // The collider comes back before the rising animation starts, so the floor can carry a body
    // while it is still on its way up.
    RegisterInvokable(kFallBack, [this] {
        FallBoxCollider(true);
        SetAnimation(5);
    });
    // Standing time gathered while the block was rising is discarded, so a full stay is needed
    // before it drops again.
    RegisterInvokable("FallBackEndEvent", [this] { stayTime = 0.0f; });
}

void NewSceneController::Start() {
    // These numbers are not the "animation" values: push is 3 there, but its clip event is
    // attached with 4.
    AddClipEndEvent(animator.Get(), 4, "PushEndEvent");
    AddClipEndEvent(animator.Get(), 5, "FallEndEvent");
    AddClipEndEvent(animator.Get(), 6, "FallBackEndEvent");
    fallBox = engine::Object::Find(names::kNewSceneFallBox);
    pushBox = engine::Object::Find(names::kNewScenePushBox);
    SetAnimation(2);
}

void NewSceneController::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (Input::GetKeyDown(KeyCode::T)) SetAnimation(2);
    if (Input::GetKeyDown(KeyCode::Y)) SetAnimation(3);
    if (Input::GetKeyDown(KeyCode::U)) SetAnimation(4);
    if (Input::GetKeyDown(KeyCode::I)) SetAnimation(5);
}

void NewSceneController::PushAnimation() { SetAnimation(3); }

// Drops the floor without planning its return; stayOnBox57 is what schedules that.
void NewSceneController::FallAnimation() {
    engine::Log::Info(kTag, "机关消失！！！");
    FallBoxCollider(false);
    SetAnimation(4);
}

void NewSceneController::stayOnBox57() {
    // The same half-second stay as the older gear; its fall state is "animation" 4.
    const engine::Animator* a = animator.Get();
    if (a && a->GetInteger("animation") == 4) return;
    stayTime += engine::Time::deltaTime();
    engine::Log::Debug(kTag, "stayTime= " + std::to_string(stayTime));
    // The time adds up over calls, one frame each, and must exceed 0.5 s: at 0.02 s per frame that
    // takes roughly 26 calls.
    if (stayTime <= kStayToFall) return;
    engine::Log::Info(kTag, "animator.GetInteger anim " + std::to_string(a ? a->GetInteger("animation") : 0));
    FallAnimation();
    // Any pending return is cancelled first, so one fall gets one return, timed from the latest
    // drop.
    CancelInvoke(kFallBack);
    Invoke(kFallBack, kFallSeconds);
    stayTime = 0.0f;
}

void NewSceneController::SetAnimation(int value) {
    if (engine::Animator* a = animator.Get()) a->SetInteger("animation", value);
}
void NewSceneController::FallBoxCollider(bool on) {
    if (auto* c = fallBox ? fallBox->GetComponent<engine::MeshCollider>() : nullptr) c->SetEnabled(on);
}

}  // namespace tumble
