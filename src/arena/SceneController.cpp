/*
 * Moves two stage blocks by writing the animator's integer "anim" and switches their colliders to
 * match. Start puts events on four clips, and the callbacks registered in Awake answer them by
 * choosing the next value. The floor block's cycle begins in stayOnBox57, which adds up standing
 * time, and its way back is started by a delayed call, not by a clip.
 */
#include "arena/SceneController.h"

#include <string>

#include "arena/StageGearClips.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace tumble {

engine::Handle<SceneController> SceneController::instance;
static const ClassStatics::Registrar kStaticsSceneController{"SceneController", [] {
    SceneController::instance.Reset();
}};

namespace {
constexpr const char* kTag = "SceneGear";
constexpr const char* kFallBack = "FallBackAnimation";
constexpr float kStayToFall = 0.5f;   // s on the floor block before it drops
constexpr float kFallSeconds = 5.0f;  // s it stays down

// A missing object or collider is passed over.
void SetMeshCollider(engine::Object* o, bool on) {
    if (auto* c = o ? o->GetComponent<engine::MeshCollider>() : nullptr) c->SetEnabled(on);
}
void SetCollider(engine::Object* o, bool on) {
    if (auto* c = o ? o->GetComponent<engine::Collider>() : nullptr) c->SetEnabled(on);
}
}  // namespace

// --- SceneController ------------------------------------------------------------------------------

void SceneController::Awake() {
    instance = this;
    animator = GetComponent<engine::Animator>();
    // The push block stops being solid for its way back; PushDownEndEvent makes it solid again and
    // returns "anim" to 0.
    RegisterInvokable("PushEndEvent", [this] {
        engine::Log::Info(kTag, "PushEndEvent");
        PushBoxCollider(false);
        SetAnim(5);
    });
    RegisterInvokable("PushDownEndEvent", [this] {
        PushBoxCollider(true);
        SetAnim(0);
    });
    RegisterInvokable("FallEndEvent", [this] {
        engine::Log::Info(kTag, "FallEndEvent");
        FallBoxCollider(false);
        PushBoxCollider(true);
        SetAnim(0);
    });
    // Called by name from stayOnBox57's delayed call. The floor block is solid again before its
    // return clip has ended.
    RegisterInvokable(kFallBack, [this] {
        FallBoxCollider(true);
        SetAnim(4);
    });
    RegisterInvokable("FallBackEndEvent", [this] { stayTime = 0.0f; });
}

void SceneController::Start() {
    // The number is the clip's index, which is separate from the "anim" values set elsewhere.
    AddClipEndEvent(animator.Get(), 1, "PushEndEvent");
    AddClipEndEvent(animator.Get(), 4, "PushDownEndEvent");
    AddClipEndEvent(animator.Get(), 2, "FallEndEvent");
    AddClipEndEvent(animator.Get(), 3, "FallBackEndEvent");
    fallBox = engine::Object::Find(names::kSceneFallBox);
    pushBox = engine::Object::Find(names::kScenePushBox);
}

void SceneController::PushAnimation() { SetAnim(1); }
void SceneController::FallAnimation() { SetAnim(3); }

void SceneController::stayOnBox57() {
    // While "anim" is 3 no time is added, so a drop in progress cannot queue a second return.
    if (Anim() == 3) return;
    stayTime += engine::Time::deltaTime();
    engine::Log::Debug(kTag, "stayTime= " + std::to_string(stayTime));
    // Strictly more than the limit: at 0.125 s a frame, the fourth call reaches 0.5 and returns,
    // and the fifth reaches 0.625 and drops the block.
    if (stayTime <= kStayToFall) return;
    engine::Log::Info(kTag, "animator.GetInteger anim " + std::to_string(Anim()));
    FallAnimation();
    Invoke(kFallBack, kFallSeconds);
    stayTime = 0.0f;
}

void SceneController::SetAnim(int value) {
    if (engine::Animator* a = animator.Get()) a->SetInteger("anim", value);
}
// Without an animator this reads 0, the value the end events set.
int SceneController::Anim() const {
    const engine::Animator* a = animator.Get();
    return a ? a->GetInteger("anim") : 0;
}
void SceneController::FallBoxCollider(bool on) { SetMeshCollider(fallBox.Get(), on); }
void SceneController::PushBoxCollider(bool on) { SetCollider(pushBox.Get(), on); }

}  // namespace tumble
