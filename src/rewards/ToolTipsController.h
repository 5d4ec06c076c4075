#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Text;
}

namespace tumble {

/// The strength tooltip: the regeneration rate and two count-downs, to the next point and to a
/// full meter, ticking once a real second while it is open.
///
/// Owned by the tooltip panel's object (shown and hidden by the strength meter); its texts are
/// set by the scene builder.
class ToolTipsController : public engine::Component {
public:
    static engine::Handle<ToolTipsController> Instance;
    static constexpr int kSecondsPerPoint = 300;

    engine::Handle<engine::ui::Text> NowStrengthTime;  ///< regeneration rate
    engine::Handle<engine::ui::Text> nextTimes;        ///< time to the next point, mm:ss
    engine::Handle<engine::ui::Text> MaxTimes;         ///< time to full, hh:mm:ss
    int gameCountDown = kSecondsPerPoint;
    int maxTime = 3600;

    void Awake() override;

    /// Fills the tooltip from the balance and the app clock's progress and, unless the meter is
    /// full, starts the one-second count-down "Timer" (its first step runs at once).
    void SetTipsMassage();
    /// Works out the time to full; when the meter is full, shows so and returns true.
    bool SetMaxStrengthTips();
    /// Ends the count-down.
    void StopTimer();

    /// "hh:mm:ss" and "mm:ss" of a number of seconds.
    static std::string HoursMinutesSeconds(int seconds);
    static std::string MinutesSeconds(int seconds);

    static void ResetStatics();

private:
    engine::Routine Timer();
    void ShowFull();
};

}  // namespace tumble
