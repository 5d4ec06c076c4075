#include "core/UIEventWithAudio.h"

#include "core/AudioController.h"
#include "engine/ui/Button.h"

namespace tumble {

namespace {
constexpr int kTapClip = 18;
constexpr int kRefusedClip = 20;
}  // namespace

void UIEventWithAudio::OnPointerDown(engine::ui::PointerEventData&) {
    const auto* button = GetComponentInParent<engine::ui::Button>();
    PlayAudio(button && !button->interactable() ? kRefusedClip : kTapClip);
}

void UIEventWithAudio::PlayAudio(int index) {
    if (auto* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(index, &object());
}

}  // namespace tumble
