/*
 * Keeps two strength count-downs in one coroutine. SetTipsMassage is the entry: it stops a running
 * timer, lets SetMaxStrengthTips work out the seconds to a full meter, then starts Timer unless
 * the meter is already full. Timer lowers gameCountDown and maxTime together once a second and
 * ends itself when maxTime runs out. The balance and the clock's progress are read only at
 * opening, so strength gained or spent later shows after SetTipsMassage is called again.
 */
#include "rewards/ToolTipsController.h"

#include <cstdio>

#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "lobby/TimerController.h"
#include "engine/Log.h"
#include "records/Wallet.h"
#include "engine/ui/Text.h"
#include "rewards/StrengthPanelController.h"

namespace tumble {

engine::Handle<ToolTipsController> ToolTipsController::Instance;
static const ClassStatics::Registrar kStaticsToolTipsController{"ToolTipsController", &ToolTipsController::ResetStatics};

namespace {
constexpr const char* kTimer = "Timer";

void Show(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}
}  // namespace

void ToolTipsController::Awake() { Instance = this; }

std::string ToolTipsController::HoursMinutesSeconds(int seconds) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
    return buffer;
}

std::string ToolTipsController::MinutesSeconds(int seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", seconds / 60, seconds % 60);
    return buffer;
}

void ToolTipsController::ShowFull() {
    const std::string full = LanguageAutoSet::GetLang(10825, "已满");
    Show(nextTimes, full);
    Show(MaxTimes, full);
}

bool ToolTipsController::SetMaxStrengthTips() {
    const int now = Wallet::Balance(Currency::Strength);
    const int max = StrengthPanelController::SetMaxStrengthValue();
    // The progress already made towards the next point is taken off the whole wait. With 3 of 5
    // points and StrengthTime at 120 this gives 2 * 300 - 120 = 480, shown as 00:08:00. At a full
    // meter the result is zero or less for a StrengthTime of zero or more, and ShowFull then
    // overwrites that text.
    maxTime = (max - now) * kSecondsPerPoint - TimerController::StrengthTime;
    Show(MaxTimes, HoursMinutesSeconds(maxTime));
    engine::Log::Debug("ToolTips", std::to_string(now) + "!" + std::to_string(max));
    if (now < max) return false;
    ShowFull();
    return true;
}

void ToolTipsController::SetTipsMassage() {
    // A tooltip opened again starts its count-down afresh instead of running two.
    StopTimer();
    gameCountDown = kSecondsPerPoint;
    if (SetMaxStrengthTips()) return;
    Show(NowStrengthTime, LanguageAutoSet::GetLang(10822, "1点/5分"));
    gameCountDown = kSecondsPerPoint - TimerController::StrengthTime;
    Show(nextTimes, MinutesSeconds(gameCountDown));
    StartCoroutine(Timer(), kTimer);
}

void ToolTipsController::StopTimer() { StopCoroutine(kTimer); }

engine::Routine ToolTipsController::Timer() {
    for (;;) {
        --gameCountDown;
        --maxTime;
        engine::Log::Debug("ToolTips", "TipsTime:" + std::to_string(gameCountDown));
        if (gameCountDown < 0) gameCountDown = kSecondsPerPoint;
        // Tested before the texts are written, so a finished count shows the full text and never a
        // negative time.
        if (maxTime <= 0) {
            ShowFull();
            co_return;
        }
        Show(MaxTimes, HoursMinutesSeconds(maxTime));
        Show(nextTimes, MinutesSeconds(gameCountDown % 3600));
        co_await engine::WaitForSecondsRealtime(1.0f);
    }
}

void ToolTipsController::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
