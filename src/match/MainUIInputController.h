#pragma once
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class InputField;
class Text;
}  // namespace engine::ui

namespace tumble {

/// The menu's name field: gives the player's name its first value and keeps what is typed
/// within the name tag's width. The name is stored from the field when a match starts.
///
/// Owned by its object in the menu scene.
class MainUIInputController : public engine::Component {
public:
    /// Widest name: narrow characters count 1, wide ones (code above 254) 2.
    static constexpr int kMaxNameWidth = 10;

    /// The field whose text shows the name; what it shows when the menu opens (its text, or
    /// while that is empty its placeholder) is the default name.
    engine::Handle<engine::ui::InputField> InputText;
    engine::Handle<engine::ui::Text> nametext;  ///< not used

    /// Shows the saved name, or saves the field's default when none is saved yet.
    void Start() override;
    /// Bound to the field's change: cuts the text to the width limit and drops whitespace.
    void OnChanged();

    /// The longest beginning of `text` no wider than kMaxNameWidth, without whitespace.
    static std::string FitName(std::string_view text);
};

}  // namespace tumble
