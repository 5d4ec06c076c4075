#include "lobby/RunningMark.h"

#include "core/ClassStatics.h"
#include "engine/Object.h"
#include "engine/WallClock.h"
#include "lobby/TimerController.h"

namespace tumble {

engine::Handle<RunningMark> RunningMark::instance;
static const ClassStatics::Registrar kStaticsRunningMark{"RunningMark", [] { RunningMark::instance.Reset(); }};

void RunningMark::Awake() {
    if (!instance) instance = this;
    engine::Object::DontDestroyOnLoad(&object());
}

void RunningMark::Update() {
    if (instance.Get() != this || paused_) return;
    // The raw clock only paces the marks; what is stored is the guarded moment. A clock set
    // back marks once at once and then at the pace again.
    const int64_t now = engine::WallClock::Now().unixMillis;
    if (markedAt_ && now >= *markedAt_ && now - *markedAt_ < kRefreshSeconds * 1000) return;
    markedAt_ = now;
    TimerController::MarkRunning(back_);
    back_ = false;
}

void RunningMark::OnApplicationPause(bool paused) {
    if (instance.Get() != this) return;
    paused_ = paused;
    // Back from a pause the next frame marks at once, as the moment the run came back: the time
    // paused was no time running.
    if (!paused) {
        markedAt_.reset();
        back_ = true;
    }
    if (!TimerController::_Instance()) TimerController::AppPaused(paused);
}

void RunningMark::OnApplicationQuit() {
    if (instance.Get() != this) return;
    if (!TimerController::_Instance()) TimerController::AppQuits();
}

}  // namespace tumble
