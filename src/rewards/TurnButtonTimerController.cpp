/*
 * Opens or closes the lobby's wheel button from the prize time in the preferences and counts down
 * the seconds between. TurnButtonIsAActive is the one place that decides the state: it turns the
 * stored time into elapsed seconds, sets the label and button, and starts Timer when a wait is
 * left. Timer counts in real seconds, then calls TurnButtonIsAActive again so the stored time, not
 * the count, has the last word. RunStart must come first, since it copies the cool-down length
 * that the other methods compare against.
 */
#include "rewards/TurnButtonTimerController.h"

#include <cstdio>

#include "lobby/TimerController.h"
#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "records/ClockGuard.h"
#include "engine/WallClock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lobby/ShopManager.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/TurnWeekAwardController.h"

namespace tumble {

namespace {
constexpr const char* kTag = "TurnButtonTimer";
constexpr const char* kPrizeTimeKey = "GetTurnAwardTimer";
constexpr const char* kTimerRoutine = "Timer";
constexpr float kBlinkSeconds = 0.2f;

/// Whole seconds since the last prize. Without a clock object in the scene the same reading is
/// taken from the stored text directly.
int SecondsSincePrize() {
    if (TimerController* clock = TimerController::_Instance())
        return clock->GetTurnTimeToInt(TimerController::TimeType::Second);
    const engine::WallTime now = ClockGuard::Now();
    const auto then = TimerController::DateTextToUtcTicks(engine::Preferences::GetString(kPrizeTimeKey), now);
    // A stored text that cannot be read counts as a prize won just now, so the button waits a full
    // cool-down.
    if (!then) return 0;
    return static_cast<int>((engine::WallClock::TicksUtc(now) - *then) / engine::WallClock::kTicksPerSecond);
}
}  // namespace

void TurnButtonTimerController::RunStart() {
    MaxCDTimer = LoadWeekAwardXML::everyTurnCD;
    TurnButtonIsAActive();
}

void TurnButtonTimerController::TurnButtonIsAActive() {
    // One count-down at a time; the routine calls us from its own last step and ends itself.
    if (!inTimerStep_) StopCoroutine(kTimerRoutine);
    counting_ = false;
    const std::string stored = engine::Preferences::GetString(kPrizeTimeKey);
    engine::Log::Info(kTag, "a:" + stored);
    // With no prize time stored the elapsed time equals the whole cool-down, which takes the open
    // branch below.
    int elapsed = MaxCDTimer;
    if (!stored.empty()) {
        elapsed = SecondsSincePrize();
        if (elapsed < 0) {
            engine::Log::Info(kTag, "the last prize lies " + std::to_string(-elapsed) +
                                        " s ahead of the clock; the cool-down starts from now");
            // Without rewriting the stored time, the next check would find the same negative
            // difference and start the wait over again.
            engine::Preferences::SetString(kPrizeTimeKey, TimerController::DateToText(ClockGuard::Now()));
            elapsed = 0;
        }
    }
    TurnButtonController = elapsed;
    engine::ui::Text* label = turncooldown.Get();
    engine::ui::Button* button = TurnAwardButton.Get();
    if (elapsed < MaxCDTimer) {
        if (label) label->object().SetActive(true);
        if (button) button->SetInteractable(false);
        isOpenTurnAwardPanel = false;
        // With no spins left the button stays closed without a count-down. A call from inside
        // Timer starts no second routine, because Timer decides for itself whether to go on.
        if (engine::Preferences::GetInt("TurnWeekAwardTimes") > 0 && !inTimerStep_) {
            counting_ = true;
            StartCoroutine(Timer(), kTimerRoutine);
        }
    } else {
        if (label) label->SetText("");
        if (button) button->SetInteractable(true);
        isOpenTurnAwardPanel = true;
    }
}

engine::Routine TurnButtonTimerController::Timer() {
    for (;;) {
        // One second is taken off because the counter goes up right after. With a cool-down of 15
        // and 0 seconds counted, the first text is 0:14.
        if (engine::ui::Text* label = turncooldown.Get()) label->SetText(GetTimerData(MaxCDTimer - TurnButtonController - 1));
        ++TurnButtonController;
        if (TurnButtonController >= MaxCDTimer) {
            if (engine::ui::Text* label = turncooldown.Get()) label->SetText("");
            // The flag covers just this call. It keeps TurnButtonIsAActive from stopping the
            // coroutine it is running in and from starting another beside it.
            inTimerStep_ = true;
            TurnButtonIsAActive();
            inTimerStep_ = false;
            if (TurnWeekAwardController* wheel = TurnWeekAwardController::Instance.Get()) wheel->GetTurnButtonActive(false);
            // The clock may still read short of the cool-down (it is the wall clock, the count is
            // real time): then the count goes on from the new reading.
            if (!isOpenTurnAwardPanel && engine::Preferences::GetInt("TurnWeekAwardTimes") > 0) {
                // TurnButtonIsAActive has just cleared this flag and set TurnButtonController to
                // the new reading, so the loop resumes with the remaining wait.
                counting_ = true;
                co_await engine::WaitForSecondsRealtime(1.0f);
                continue;
            }
            counting_ = false;
            co_return;
        }
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

std::string TurnButtonTimerController::GetTimerData(int t) {
    // The part below a full hour, used by both forms: 125 gives 2:05, and 3725 leaves 125 and
    // gives 1:02:05.
    const int s = t % 3600;
    char text[32];
    if (t < 3600)
        std::snprintf(text, sizeof text, "%d:%02d", s / 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%d:%02d:%02d", t / 3600, s / 60, s % 60);
    return text;
}

void TurnButtonTimerController::OpenTurnAwardPanel() {
    if (isOpenTurnAwardPanel) {
        if (ShopManager* hub = ShopManager::Instance.Get()) hub->OpenWeekAwardPanel();
        return;
    }
    engine::ui::Text* label = turncooldown.Get();
    if (!label) return;
    // Ends a blink still running from an earlier click, so two colour tweens do not work on the
    // label at once.
    engine::Tween::KillByTarget(label);
    engine::Handle<engine::ui::Text> handle(label);
    const engine::Color red(1.0f, 0.0f, 0.0f), white = engine::Color::White();
    // Each step starts the next on completion: red, white, red, white, 0.2 s each and 0.8 s in
    // all. The handle is resolved anew in each callback because the label may be gone by then.
    engine::Tweens::ColorTo(*label, red, kBlinkSeconds).OnComplete([handle, red, white] {
        if (engine::ui::Text* l = handle.Get())
            engine::Tweens::ColorTo(*l, white, kBlinkSeconds).OnComplete([handle, red, white] {
                if (engine::ui::Text* l2 = handle.Get())
                    engine::Tweens::ColorTo(*l2, red, kBlinkSeconds).OnComplete([handle, white] {
                        if (engine::ui::Text* l3 = handle.Get()) engine::Tweens::ColorTo(*l3, white, kBlinkSeconds);
                    });
            });
    });
}

}  // namespace tumble
