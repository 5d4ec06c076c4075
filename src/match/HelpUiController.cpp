#include "match/HelpUiController.h"

#include <algorithm>

#include "characters/Body.h"
#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/Text.h"
#include "host/TallyManager.h"
#include "match/BulletPanelController.h"
#include "match/NewPlayerHelpController.h"

namespace tumble {

engine::Handle<HelpUiController> HelpUiController::instance;
static const ClassStatics::Registrar kStaticsHelpUiController{"HelpUiController", [] {
    HelpUiController::instance.Reset();
}};

namespace {
constexpr const char* kTag = "HelpUiController";

engine::ui::Text* FirstText(const engine::Handle<engine::Object>& o) {
    engine::Object* obj = o.Get();
    return obj ? obj->GetComponentInChildren<engine::ui::Text>(true) : nullptr;
}

engine::Object* Child(const engine::Handle<engine::Object>& o, int index) {
    engine::Object* obj = o.Get();
    if (!obj || obj->transform().childCount() <= index) return nullptr;
    return &obj->transform().GetChild(index)->object();
}
}  // namespace

std::string HelpUiController::InstructionText(int id) {
    switch (id) {
        case kTextMove: return LanguageAutoSet::GetLang(id, "滑动控制方向和移动");
        case kTextBox: return LanguageAutoSet::GetLang(id, "碰撞箱子获得弹药");
        case kTextRelease: return LanguageAutoSet::GetLang(id, "松开手指便可投出弹药");
        case kTextAim: return LanguageAutoSet::GetLang(id, "瞄准目标投出弹药便能击中目标");
        case kTextPractise: return LanguageAutoSet::GetLang(id, "多多练习，百发百中");
        case kTextLeave: return LanguageAutoSet::GetLang(id, "我要出师");
        default: return LanguageAutoSet::GetLang(id);
    }
}

void HelpUiController::Awake() { instance = this; }

void HelpUiController::Start() { StartCoroutine(WaitForIdleBody(), "WaitForIdleBody"); }

engine::Routine HelpUiController::WaitForIdleBody() {
    // At once, then once a second of real time, until the player's body stands idle.
    Body* body = nullptr;
    for (;;) {
        body = Body::all.empty() ? nullptr : Body::all.front().Get();
        // A body that walks has landed too: a player who steers from the drop-in on never lets
        // it stand idle at a check, and must not go without the first instruction.
        if (body && (body->state == GameConstants::RoleState::Idle || body->state == GameConstants::RoleState::Walk))
            break;
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
    // Training has no match start to lay out the ball slots: without this the pips would stay
    // empty until the first throw, though the first ball is taken before it.
    body->InitBulletMaxCount();
    if (BulletPanelController* pips = bulletPanelScript.Get()) pips->UpdateCount(body->bulletCount());
    // A box taken already (the player found one while landing) is past the move step: its
    // instruction stays.
    if (fristbool) {
        OpenFingerTouchPanel();
        OpenHelpPanel();
        if (engine::Object* hint = FingerTouchPanel.Get())
            if (auto* anim = hint->GetComponent<engine::Animator>()) anim->Play(names::kSwipeHintAnimation);
    }
    idleSeen_ = true;
    firstShownAt_ = engine::Time::unscaledTime();
    engine::Log::Info(kTag, "我停止了。");
}

void HelpUiController::SetInstruction(int id) {
    if (engine::ui::Text* t = FirstText(helpPanel)) t->SetText(InstructionText(id));
    if (engine::Object* panel = helpPanel.Get()) panel->SetActive(true);
}

std::string HelpUiController::CurrentInstruction() const {
    const engine::ui::Text* t = FirstText(helpPanel);
    return t ? t->text() : std::string();
}

void HelpUiController::OpenFingerTouchPanel() {
    if (engine::Object* hint = FingerTouchPanel.Get()) hint->SetActive(true);
}

void HelpUiController::InitMainPlayerBulletMaxCount(const IBody& body) {
    if (BulletPanelController* pips = bulletPanelScript.Get()) pips->ShowSlots(body.maxBulletCount + body.buffBulletCount);
}

void HelpUiController::OpenHelpPanel() { SetInstruction(kTextMove); }

void HelpUiController::CloseFingerTouchPanel() {
    if (engine::Object* hint = FingerTouchPanel.Get()) hint->SetActive(false);
}

void HelpUiController::CloseHelpPanel() {
    // The player has moved: the swipe hint has taught its lesson and no longer covers the stick
    // and the buttons under it.
    CloseFingerTouchPanel();
    if (!a) {
        a = true;
        if (NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get()) help->StartTimer();
    }
    moved_ = true;
    AdvancePastMove();
}

void HelpUiController::AdvancePastMove() {
    // The move step gives way to the box step on a move, but never before it has been shown
    // and stood a moment: a player who steers while the body still lands would otherwise see
    // the box step first and then the move step over it for good.
    if (!fristbool || !moved_ || !idleSeen_) return;
    if (engine::Time::unscaledTime() - firstShownAt_ < kFirstStepSeconds) return;
    fristbool = false;
    CloseFingerTouchPanel();
    SetInstruction(kTextBox);
}

void HelpUiController::CloseTips1() { OpenTips2(); }

void HelpUiController::OpenTips2() {
    // A box taken is past the box step: it must not come back over this one.
    fristbool = false;
    engine::Object* mark = Child(BulletGamePanel, 0);
    if (engine::Object* hint = Child(BulletGamePanel, 1)) {
        hint->SetActive(true);
        slideFrom_ = hint->transform().localPosition();
        slideTime_ = 0.0f;
        sliding_ = mark != nullptr;
    }
    SetInstruction(firstbullet ? kTextRelease : kTextAim);
}

void HelpUiController::Update() {
    // A move made while the first instruction could not yet give way counts once it may.
    AdvancePastMove();
    if (!sliding_) return;
    engine::Object* mark = Child(BulletGamePanel, 0);
    engine::Object* hint = Child(BulletGamePanel, 1);
    if (!mark || !hint) {
        sliding_ = false;
        return;
    }
    slideTime_ += engine::Time::deltaTime();
    const float t = std::min(1.0f, slideTime_ / kHintSlide);
    const engine::Vector3 to = mark->transform().localPosition();
    hint->transform().SetLocalPosition(slideFrom_ + (to - slideFrom_) * t);
    if (t >= 1.0f) sliding_ = false;
}

void HelpUiController::CloseBulletChild() {
    sliding_ = false;
    if (engine::Object* hint = Child(BulletGamePanel, 1)) hint->SetActive(false);
}

void HelpUiController::showAi() {
    if (!firstShowAi) return;
    firstShowAi = false;
    StartCoroutine([](HelpUiController* self) -> engine::Routine {
        co_await engine::WaitForSeconds(kShowDummyDelay);
        if (engine::Object* dummy = self->Aiplayer.Get()) dummy->SetActive(true);
        self->firstbullet = false;
        self->SetInstruction(kTextAim);
    }(this), "showAi");
}

void HelpUiController::OpenEndPanel() {
    SetInstruction(kTextPractise);
    if (engine::Object* end = EndPanel.Get()) {
        end->SetActive(true);
        if (engine::ui::Text* t = FirstText(EndPanel)) t->SetText(InstructionText(kTextLeave));
    }
}

void HelpUiController::CloseEndPanel() {
    TallyManager::TallyStatistics("end_training", "");
    if (engine::Object* end = EndPanel.Get()) end->SetActive(false);
    engine::Preferences::SetInt("FristLogin", 1);
    engine::Preferences::Save();
    SenceName::SenceIndex = names::kMenuIndex;
    engine::SceneManager::LoadScene(names::kLoadingIndex);
}

void PlayerNewHelpController::Start() {
    if (engine::Animator* anim = anima.Get()) anim->Play(names::kSwipeHintAnimation);
}

// --- the practice dummy ----------------------------------------------------------------------------

void AiCoiller::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) HitBy(*collision.gameObject);
}

void AiCoiller::OnTriggerEnter(engine::Collider& other) { HitBy(other.object()); }

// A ball thrown from right beside the dummy enters its hit zone before it is armed, and an
// entry comes only once: the armed ball still inside the zone is the hit.
void AiCoiller::OnTriggerStay(engine::Collider& other) { HitBy(other.object()); }

void AiCoiller::HitBy(engine::Object& ball) {
    if (!ball.CompareTag(names::kTagBall)) return;
    std::erase_if(hitBy_, [](const engine::Handle<engine::Object>& h) { return !h; });
    const engine::Handle<engine::Object> handle(&ball);
    if (std::find(hitBy_.begin(), hitBy_.end(), handle) != hitBy_.end()) return;
    hitBy_.push_back(handle);
    Hit();
}

void AiCoiller::Hit() {
    standUp = rotating_;
    // A hit during the fall or the rise starts the fall again.
    RotateTo(-90.0f, kFallSeconds);
    falling_ = true;
}

void AiCoiller::RotateTo(float angleX, float seconds) {
    float x = transform().localEulerAngles().x;
    if (x > 180.0f) x -= 360.0f;
    from_ = x;
    to_ = angleX;
    duration_ = seconds;
    t_ = 0.0f;
    rotating_ = true;
}

void AiCoiller::Update() {
    if (!rotating_) return;
    t_ += engine::Time::deltaTime();
    const float k = std::min(1.0f, t_ / duration_);
    transform().SetLocalEulerAngles(engine::Vector3(from_ + (to_ - from_) * k, 0.0f, 0.0f));
    if (k < 1.0f) return;
    rotating_ = false;
    if (!falling_) return;
    falling_ = false;
    // Each completed fall schedules its own rise.
    StartCoroutine([](AiCoiller* self) -> engine::Routine {
        co_await engine::WaitForSeconds(kLieSeconds);
        self->TurnAi();
    }(this));
}

void AiCoiller::TurnAi() {
    RotateTo(0.0f, kRiseSeconds);
    if (HelpUiController* ui = HelpUiController::instance.Get()) ui->OpenEndPanel();
}

}  // namespace tumble
