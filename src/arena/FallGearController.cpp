/*
 * Times how long one character stays on the gear and runs the cycle that follows. Contacts record
 * a single character, FixedUpdate drops it after a step without a touch, and Update adds up the
 * time until SetOff. SetOff sinks the gear, drops the road and schedules FallBackAnimation by
 * name; that starts the fade, whose end calls AppearFinish to bring everything back. The animator
 * integer "animation" is the shared state that keeps contacts out from SetOff to AppearFinish.
 */
#include "arena/FallGearController.h"

#include <algorithm>
#include <string>

#include "arena/EffectRandomPosition.h"
#include "arena/FallDownAnimation.h"
#include "arena/FallGearAnimation.h"
#include "arena/FallRoadCreate.h"
#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "core/ProgressController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/MeshRenderer.h"

namespace tumble {

engine::Handle<FallGearController> FallGearController::instance;
static const ClassStatics::Registrar kStaticsFallGearController{"FallGearController", [] {
    FallGearController::instance.Reset();
}};

namespace {
constexpr const char* kTag = "FallGear";
constexpr const char* kFallBackAnimation = "FallBackAnimation";
constexpr const char* kAnimation = "animation";

// The ragdoll is checked as well as the body because a part may sit under the ragdoll without
// having the body among its parents.
bool IsPartOf(const engine::Object& part, const IBody& body) {
    if (part.GetComponentInParent<IBody>() == &body) return true;
    const Ragdoll* rag = body.ragdoll.Get();
    return rag && part.GetComponentInParent<Ragdoll>() == rag;
}
}  // namespace

void FallGearController::Awake() {
    instance = this;
    RegisterInvokable(kFallBackAnimation, [this] { FallBackAnimation(); });
}

void FallGearController::Start() {
    if (!animation) animation = GetComponent<FallDownAnimation>();
    if (!effect) effect = GetComponent<EffectRandomPosition>();
    if (!animator) animator = GetComponent<engine::Animator>();
}

bool FallGearController::IsSunk() const {
    const engine::Animator* a = animator.Get();
    return a && a->GetInteger(kAnimation) == 1;
}

void FallGearController::OnMyCollisionStay(const engine::Collision& contact, IBody* player, IBody* bot) {
    // The player wins if both are given; isAI below follows from the same choice.
    IBody* body = player ? player : bot;
    if (!body || !contact.gameObject) return;
    const std::string& touched = contact.gameObject->name();
    const EffectRandomPosition* place = effect.Get();
    const engine::Object* piece = place ? place->random.Get() : nullptr;
    // A foot also rubs against its own leg and the other foot: that is not stepping off.
    if (IsPartOf(*contact.gameObject, *body)) return;
    // Gear and piece are recognised by object name. Touching something else ends the wait only for
    // the recorded character, so another one stepping elsewhere leaves the count alone.
    if (touched != names::kFallGear && !(piece && touched == piece->name())) {
        if (stayBody.Get() == body) Forget();
        return;
    }
    if (IsSunk()) return;
    // The first character to touch owns the count until it is forgotten or sets the gear off. A
    // second one standing beside it neither restarts the time nor takes over.
    if (!isLoading) {
        stayBody = body;
        isAI = player == nullptr;
        stayTime = 0.0f;
    }
    isLoading = true;
    if (stayBody.Get() == body) touchedThisStep_ = true;
}

void FallGearController::FixedUpdate() {
    // Contacts of the step just simulated were delivered after the last FixedUpdate: a recorded
    // character none of whose feet touched the gear in that step has left it through the air.
    if (isLoading && !touchedThisStep_) Forget();
    // Cleared after the check, so each physics step has to deliver a fresh contact to keep the
    // character recorded.
    touchedThisStep_ = false;
}

void FallGearController::Update() {
    if (!isLoading) return;
    // The body may have left the match since it stepped on.
    if (!stayBody) {
        Forget();
        return;
    }
    stayTime += engine::Time::deltaTime();
    engine::Log::Debug(kTag, "stayTime= " + std::to_string(stayTime));
    // The comparison is strict: with the default 0.5 s, a time of exactly 0.5 still shows a full
    // bar and the gear goes off on the next frame. At 0.2 s the bar is at 0.4.
    if (stayTime > stayAllTime) {
        SetOff();
        return;
    }
    if (!isAI) ShowPanel(true, std::clamp(stayTime / stayAllTime, 0.0f, 1.0f));
}

void FallGearController::Forget() {
    stayBody.Reset();
    stayTime = 0.0f;
    isLoading = false;
    ShowPanel(false);
}

void FallGearController::SetOff() {
    ++setOff_;
    const EffectRandomPosition* place = effect.Get();
    // The road falls around the piece the gear is on now; AppearFinish asks for a new piece only
    // after the road is back.
    if (FallRoadCreate* road = FallRoadCreate::instance.Get()) road->createRoad(place ? place->random.Get() : nullptr);
    engine::Animator* a = animator.Get();
    engine::Log::Info(kTag, "animator.GetInteger anim " + std::to_string(a ? a->GetInteger("anim") : 0));
    engine::Log::Info(kTag, "机关消失！！！");
    if (a) a->SetInteger(kAnimation, 1);
    if (FallGearAnimation* wheel = FallGearAnimation::instance.Get()) wheel->DisappearAnimation();
    // Without an animator IsSunk stays false and the gear can go off again during the wait.
    // Dropping the pending return first leaves one return, counted from the latest set-off.
    CancelInvoke(kFallBackAnimation);
    Invoke(kFallBackAnimation, kBackSeconds);
    isLoading = false;
    stayTime = 0.0f;
    stayBody.Reset();
    ShowPanel(false);
}

void FallGearController::FallBackAnimation() {
    const auto* r = GetComponent<engine::MeshRenderer>();
    engine::Log::Info(kTag, std::string("开始机关还原！！！") + (r && r->enabled() ? "True" : "False"));
    if (FallDownAnimation* fade = animation.Get())
        fade->AppearAnimation([self = engine::Handle<FallGearController>(this)] {
            // The fade finishes later, so the gear is looked up again through its handle and
            // nothing happens if it has gone.
            if (FallGearController* gear = self.Get()) gear->AppearFinish();
        });
    else
        AppearFinish();
}

void FallGearController::AppearFinish() {
    engine::Log::Info(kTag, "机关还原完成！！！");
    if (engine::Animator* a = animator.Get()) {
        // The fade switches the animator off, so it has to be enabled again here. Setting the
        // integer to 0 is what lets contacts count again.
        a->SetEnabled(true);
        a->SetInteger(kAnimation, 0);
    }
    if (FallGearAnimation* wheel = FallGearAnimation::instance.Get()) wheel->AppearAnimation();
    if (FallRoadCreate* road = FallRoadCreate::instance.Get()) road->revertRoad();
    if (EffectRandomPosition* place = effect.Get()) place->RandomPosition();
}

void FallGearController::ShowPanel(bool shown, float fill) {
    engine::Object* panel = gearPanel.Get();
    if (!panel) return;
    panel->SetActive(shown);
    // Hiding stops here and leaves the bar's last fill in place; the next showing sets a new one.
    if (!shown) return;
    if (engine::Transform* bar = panel->transform().Find(names::kFallGearProgress))
        if (auto* progress = bar->object().GetComponent<ProgressController>()) progress->setPercent(fill, 0.1f);
}

}  // namespace tumble
