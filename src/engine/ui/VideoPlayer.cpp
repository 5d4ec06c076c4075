/*
 * Advances a clip's clock in real time and raises an event at its end.
 */
#include "engine/ui/VideoPlayer.h"

#include "engine/Time.h"

namespace engine::ui {

void VideoPlayer::Awake() {
    if (playOnAwake) Play();
}

void VideoPlayer::Update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime();
    if (time_ < clipLength) return;
    if (isLooping) {
        // Keeps the overshoot: length 2 and time 5 leave 1. Several passes in one update raise one
        // event.
        time_ = clipLength > 0 ? time_ - clipLength * static_cast<int>(time_ / clipLength) : 0.0f;
    } else {
        playing_ = false;
        time_ = clipLength;
    }
    loopPointReached.Invoke(this);
}

}  // namespace engine::ui
