#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The menu's own bookkeeping: recounts the unlocked skins and balls when the menu opens, and
/// carries the statistics overlay and the field that sets the medal level by hand.
///
/// Owned by its object in the menu scene.
class MainSceneController : public engine::Component {
public:
    /// Cleared when a menu starts; nothing reads it.
    static bool isFirstLoad;

    engine::Handle<engine::Object> mainCamera;  ///< not used
    /// The statistics overlay; its texts named "Text" and "Text2" show the statistics in two
    /// columns (the first text alone when there is no second).
    engine::Handle<engine::Object> datapanel;

    void Start() override;
    /// Shows or hides the overlay; a shown overlay lists every statistic with its label.
    void ChangeDataPanel();
    /// The medal-level field: a whole decimal number becomes "MadelLevelId"; anything else
    /// stores nothing.
    void Input_End(const std::string& name);

    /// One "label:value" line per piece of the record's JSON text (cut at commas, then at
    /// colons), the value as a player reads it (StatisticValue); a piece without a colon gives
    /// no line.
    static std::string StatisticsLines(std::string_view json,
                                       const std::function<std::string(const std::string&)>& label);
    /// A statistic's stored text as a player reads it: whole numbers (fractions rounded), times
    /// in hours, minutes and seconds, the places of the latest matches, and "-" for what has not
    /// happened yet (a text never set).
    static std::string StatisticValue(std::string_view name, std::string_view stored);
    /// A time in whole seconds in the chosen language ("4分30秒").
    static std::string DurationText(long long seconds);

    static void ResetStatics();
};

}  // namespace tumble
