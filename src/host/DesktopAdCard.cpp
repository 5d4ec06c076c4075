/*
 * Builds an ad card as a canvas that survives scene loads, runs its countdown and reports the end.
 * Show puts the objects together and fills in the component's fields; from then on Update drains
 * the time each frame and rewrites the number. On the frame that uses up the time it either calls
 * the stored callback or posts the contract's closing message for the slot, then destroys the
 * canvas.
 */
#include "host/DesktopAdCard.h"

#include <cmath>
#include <string>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostApplication.h"
#include "host/HostContract.h"

namespace tumble {

namespace {
engine::Object* FullScreen(std::string name, engine::Transform* parent) {
    engine::Object* o = engine::ui::CreateUiObject(std::move(name), parent);
    if (auto* rect = o->GetComponent<engine::ui::RectTransform>()) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetSizeDelta({0.0f, 0.0f});
    }
    return o;
}

engine::ui::Text* Label(std::string name, engine::Transform* parent, std::string text, int size, float y) {
    engine::Object* o = engine::ui::CreateUiObject(std::move(name), parent, {600.0f, 200.0f}, {0.0f, y});
    auto* label = o->AddComponent<engine::ui::Text>();
    label->fontSize = size;
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
    label->SetColor(engine::Color::White());
    label->SetText(std::move(text));
    return label;
}
}  // namespace

int DesktopAdCard::ShownSeconds(float secondsLeft) {
    // Rounding up keeps 1 on screen until the time is really used up: 2.1 gives 3, 0.2 gives 1,
    // and an overshoot such as -0.01 gives 0.
    return secondsLeft <= 0.0f ? 0 : static_cast<int>(std::ceil(secondsLeft));
}

DesktopAdCard* DesktopAdCard::Show(int slot, float seconds, std::function<void()> finished) {
    engine::Object* canvas = engine::ui::CreateCanvas(kObjectName, kSortingOrder);
    engine::Object::DontDestroyOnLoad(canvas);
    engine::Object* cover = FullScreen("Cover", &canvas->transform());
    // A solid cover takes every pointer press, so nothing under the ad can be used.
    cover->AddComponent<engine::ui::Image>()->SetColor(engine::Color{0.08f, 0.08f, 0.12f, 1.0f});
    // ... and it takes Return and Escape the same way: no key presses a button under the ad.
    cover->AddComponent<engine::ui::PanelKeys>();
    Label("Title", &cover->transform(), "AD", 160, 80.0f);
    auto* card = canvas->AddComponent<DesktopAdCard>();
    card->slot = slot;
    card->finished = std::move(finished);
    card->secondsLeft = seconds;
    card->countdown = Label("Countdown", &cover->transform(), std::to_string(ShownSeconds(seconds)), 72, -120.0f);
    return card;
}

void DesktopAdCard::Update() {
    if (secondsLeft <= 0.0f) return;
    secondsLeft -= engine::Time::unscaledDeltaTime();
    if (engine::ui::Text* text = countdown.Get()) text->SetText(std::to_string(ShownSeconds(secondsLeft)));
    if (secondsLeft > 0.0f) return;
    if (finished) {
        // Taken out first: the call may make the next card.
        std::function<void()> call = std::move(finished);
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        finished = {};
        call();
    } else if (auto answer = host::AnswerFor(host::kRewardedAd, {slot})) {
        // Only queued here; the receiver gets it at a pump delivery point. For slot 3 the payload
        // is {"num":3}.
        HostApplication::Post(std::move(*answer));
    }
    // The component sits on the canvas object, so cover and labels go with it.
    engine::Object::Destroy(&object());
}

}  // namespace tumble
