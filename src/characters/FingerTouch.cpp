#include "characters/FingerTouch.h"

#include <cmath>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tumble {

engine::Handle<FingerTouch> FingerTouch::Instance;
engine::Vector3 FingerTouch::InputDirection{0.0f};
bool FingerTouch::Jump = false;
bool FingerTouch::LetGo = false;
static const ClassStatics::Registrar kStaticsFingerTouch{"FingerTouch", &FingerTouch::ResetStatics};

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr const char* kTag = "FingerTouch";

engine::ui::Image* FirstChildImage(engine::Transform& t) {
    if (t.childCount() == 0) return nullptr;
    return t.GetChild(0)->object().GetComponent<engine::ui::Image>();
}
}  // namespace

void FingerTouch::ResetStatics() {
    Instance.Reset();
    InputDirection = Vector3(0.0f);
    Jump = false;
    LetGo = false;
}

void FingerTouch::FindLayout() {
    if (!fingerClickPanel) fingerClickPanel = GetComponent<engine::ui::Image>();
    if (!fingerContainer) fingerContainer = FirstChildImage(transform());
    if (!fingerstick)
        if (engine::ui::Image* base = fingerContainer.Get()) fingerstick = FirstChildImage(base->transform());
}

void FingerTouch::Start() {
    FindLayout();
    InputDirection = Vector3(0.0f);
    PlaceKnob();
    // The stick shows only under a finger: nothing of it stands on the screen before the first
    // press (a press in the very frame the panel opened keeps it).
    SetBaseVisible(held_);
    engine::Input::SetMultiTouchEnabled(false);
}

engine::ui::RectTransform* FingerTouch::BaseRect() const {
    const engine::ui::Image* base = fingerContainer.Get();
    return base ? base->GetComponent<engine::ui::RectTransform>() : nullptr;
}

void FingerTouch::SetBaseVisible(bool visible) {
    if (engine::ui::Image* base = fingerContainer.Get()) base->SetEnabled(visible);
    if (engine::ui::Image* knob = fingerstick.Get()) knob->SetEnabled(visible);
}

void FingerTouch::PlaceKnob() {
    engine::ui::RectTransform* base = BaseRect();
    engine::ui::Image* knob = fingerstick.Get();
    if (!base || !knob) return;
    engine::ui::RectTransform* knobRect = knob->GetComponent<engine::ui::RectTransform>();
    if (!knobRect) return;
    // The knob rides an ellipse of a third of the base's size, so at full deflection it stands
    // still however far the finger goes.
    const Vector2 size = base->rect().size();
    knobRect->SetAnchoredPosition(Vector2(InputDirection.x * size.x / 3.0f, InputDirection.y * size.y / 3.0f));
}

void FingerTouch::OnPointerDown(engine::ui::PointerEventData& /*data*/) {
    FindLayout();
    held_ = true;
    SetBaseVisible(true);
}

void FingerTouch::OnDrag(engine::ui::PointerEventData& data) {
    FindLayout();
    TellTrainingOfMove();
    engine::ui::RectTransform* base = BaseRect();
    if (!base) return;
    Vector2 local(0.0f);
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, data.position, local);
    const Vector2 size = base->rect().size();
    // A base without area (collapsed by a layout or not laid out yet) has no stick units: no
    // input rather than a division by zero reaching the body as NaN.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        SetStickDirection(Vector2(0.0f));
        return;
    }
    SetStickDirection(Vector2(2.0f * local.x / size.x, 2.0f * local.y / size.y));
}

void FingerTouch::TellTrainingOfMove() {
    if (GameData::IsNewPlayerHelp)
        matchLinks.round().trainingDrag();
}

void FingerTouch::Steer(Vector2 stick) {
    // Keys and pads move the character as a drag does, so the training's move step counts them.
    if (stick.x != 0.0f || stick.y != 0.0f) TellTrainingOfMove();
    SetStickDirection(stick);
}

void FingerTouch::SetStickDirection(Vector2 stick) {
    if (!std::isfinite(stick.x) || !std::isfinite(stick.y)) stick = Vector2(0.0f);
    const float radius = static_cast<float>(m_Radius);
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length > radius) stick *= radius / length;
    Vector3 dir(stick.x, stick.y, 0.0f);
    if (engine::Math3::Magnitude(dir) > 1.0f) dir = engine::Math3::Normalized(dir);
    InputDirection = dir;
    FindLayout();
    PlaceKnob();
}

void FingerTouch::OnPointerUp(engine::ui::PointerEventData& /*data*/) {
    held_ = false;
    InputDirection = Vector3(0.0f);
    LetGo = true;
    PlaceKnob();
    SetBaseVisible(false);
    // Every release throws, a tap without a drag too: that is how the player lets go of a ball.
    Throw();
}

void FingerTouch::Throw() {
    MatchRound& match = matchLinks.round();
    if (GameData::IsNewPlayerHelp)
        match.trainingThrow();
    else
        match.mainPlayerThrow();
}

void FingerTouch::ResetPosition() {
    held_ = false;
    SetBaseVisible(false);
    InputDirection = Vector3(0.0f);
    PlaceKnob();
}

void FingerTouch::SetContentAnchoredPosition(Vector2 /*position*/) {
    engine::Log::Error(kTag, "SetContentAnchoredPosition is not implemented");
}

void FingerTouch::LeftHandsButton() {
    MatchRound& match = matchLinks.round();
    const int status = match.playerHandStatus();
    if (status == 3) return;
    match.setPlayerHandStatus(status == 2 ? 1 : 2);
    match.handsExtend();
}

void FingerTouch::RightJumpButton() { Jump = !Jump; }

void FingerTouch::UseStageProp() {
    matchLinks.round().useStageProp();
}

}  // namespace tumble
