#pragma once
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Text;

/// A choice among options. A click (while interactable) opens the list: a child object
/// "Dropdown List" below the dropdown with one row per option ("Item i", image + text, each
/// clickable); a click on a row chooses it and closes the list; a second click on the
/// dropdown closes it, and so does Escape (the open list takes the panel keys while it shows,
/// Return doing nothing there). captionText shows the chosen option's text. onValueChanged gets the
/// new index when it changes (SetValue, a row click; not SetValueWithoutNotify).
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        Sprite image;
    };

    std::vector<OptionData> options;
    UiEvent<int> onValueChanged;
    Handle<Text> captionText;
    float itemHeight = 60.0f;  ///< canvas units per row of the open list

    int value() const { return value_; }
    /// Clamped to the options (0 when there are none).
    void SetValue(int index);
    void SetValueWithoutNotify(int index);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Shows the chosen option in captionText.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(list_); }

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnDisable() override;

private:
    void Set(int index, bool notify);
    int value_ = 0;
    Handle<Object> list_;
};

}  // namespace engine::ui
