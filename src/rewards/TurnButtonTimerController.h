#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tumble {

/// The lobby's wheel button: closed with a count-down for the cool-down after each prize
/// ("GetTurnAwardTimer"), open after it. Its start-up is a lobby start step, run by the scene
/// through RunStart.
///
/// A clock set back before the last prize would keep the button closed for as long as it was set
/// back: the prize time is moved to now instead, so the wait is never longer than one cool-down.
///
/// Owned by the button's object; the wheel panel reaches it through its `mainTurnButton`.
class TurnButtonTimerController : public engine::Component {
public:
    int TurnButtonController = 0;  ///< seconds since the last prize, as counted
    int MaxCDTimer = 15;
    engine::Handle<engine::ui::Text> turncooldown;
    engine::Handle<engine::ui::Button> TurnAwardButton;
    bool isOpenTurnAwardPanel = false;

    void RunStart();
    void TurnButtonIsAActive();
    /// "m:ss" below an hour, "h:mm:ss" from an hour on.
    static std::string GetTimerData(int t);
    /// The button's click: opens the wheel, or blinks the count-down while it runs.
    void OpenTurnAwardPanel();
    bool counting() const { return counting_; }

private:
    engine::Routine Timer();
    bool counting_ = false;
    bool inTimerStep_ = false;
};

}  // namespace tumble
