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
    /// The statistics overlay; its first text in children shows the statistics.
    engine::Handle<engine::Object> datapanel;

    void Start() override;
    /// Shows or hides the overlay; a shown overlay lists every statistic with its label.
    void ChangeDataPanel();
    /// The medal-level field: a whole decimal number becomes "MadelLevelId"; anything else
    /// stores nothing.
    void Input_End(const std::string& name);

    /// One "label:value" line per piece of the record's JSON text (cut at commas, then at
    /// colons); a piece without a colon gives no line.
    static std::string StatisticsLines(std::string_view json,
                                       const std::function<std::string(const std::string&)>& label);

    static void ResetStatics();
};

}  // namespace tumble
