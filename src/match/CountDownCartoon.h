#pragma once
#include <string>

#include "engine/Component.h"

namespace tumble {

/// The ready count-down's animated count: from the moment it is shown it counts "3", "2", "1"
/// and "GO" one tick apart in its text child "Text", each number popping in large and settling.
/// The match controller shows it on the count-down's first tick and hides it at GO.
///
/// Owned by the cartoon object; counts in game time, so a paused match holds the count.
class CountDownCartoon : public engine::Component {
public:
    static constexpr float kTick = 0.85f;  ///< seconds between two numbers (the count-down's tick)

    void OnEnable() override;
    void Update() override;
    /// What the count shows `elapsed` seconds after it was shown.
    static std::string TextAt(float elapsed);

private:
    void Show();
    double shownAt_ = 0.0;
};

}  // namespace tumble
