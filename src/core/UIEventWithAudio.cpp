/*
 * Picks a clip on pointer down from the state of the nearest button and plays it through the
 * shared AudioController; with no controller the press is silent.
 */
#include "core/UIEventWithAudio.h"

#include "core/AudioController.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"

namespace tumble {

namespace {
constexpr int kTapClip = 18;
constexpr int kRefusedClip = 20;
}  // namespace

void UIEventWithAudio::OnPointerDown(engine::ui::PointerEventData&) {
    const auto* button = GetComponentInParent<engine::ui::Button>();
    // A widget with no button on itself or above it gets the tap clip.
    PlayAudio(button && !button->interactable() ? kRefusedClip : kTapClip);
}

void UIEventWithAudio::AttachToButtons(engine::Object& root) {
    // Skipping buttons that already have the component makes repeated calls on the same root
    // harmless.
    for (engine::ui::Button* button : root.GetComponentsInChildren<engine::ui::Button>(true))
        if (engine::Object& o = button->object(); !o.GetComponent<UIEventWithAudio>()) o.AddComponent<UIEventWithAudio>();
}

void UIEventWithAudio::PlayAudio(int index) {
    if (auto* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(index, &object());
}

}  // namespace tumble
