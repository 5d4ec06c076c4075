#pragma once
#include <string>

#include "engine/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Graphic;
class Text;

/// A one-line text field. A click (while interactable) focuses it (EventSystem selection);
/// typed text (EventSystem::InjectText) is appended while focused, newlines dropped, up to
/// characterLimit code points (0: no limit); Backspace removes the last code point. Enter
/// ends the edit, and so does losing focus (a press elsewhere, another selection). Escape ends
/// it too. onValueChanged gets the text after every change (SetText included, not
/// SetTextWithoutNotify); onEndEdit gets it when an edit ends. textComponent shows the text,
/// placeholder is shown only while the text is empty.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler,
                   public ITextInputHandler {
public:
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    Handle<Text> textComponent;
    Handle<Graphic> placeholder;
    int characterLimit = 0;

    const std::string& text() const { return text_; }
    /// Cut to characterLimit.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override;
    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnTextInput(std::string_view utf8) override;
    void OnEditKey(EditKey key) override;

private:
    void Set(std::string text, bool notify);
    void Refresh();
    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
