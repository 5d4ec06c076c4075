#include "engine/ui/InputField.h"

#include "engine/text/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void InputField::Start() { Refresh(); }

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(text_);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text_.empty());
}

void InputField::Set(std::string text, bool notify) {
    auto cps = utf8::Decode(text);
    std::erase_if(cps, [](char32_t c) { return c == U'\n' || c == U'\r'; });
    if (characterLimit > 0 && static_cast<int>(cps.size()) > characterLimit) cps.resize(characterLimit);
    std::string clean = utf8::Encode(cps);
    if (clean == text_) {
        Refresh();
        return;
    }
    text_ = std::move(clean);
    Refresh();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string text) { Set(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    EventSystem::SetSelected(&object());
}

void InputField::DeactivateInputField() {
    if (EventSystem::currentSelected() == &object()) EventSystem::SetSelected(nullptr);
    else OnDeselect();
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnSelect() { focused_ = true; }

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnTextInput(std::string_view utf8) {
    if (!focused_ || !IsInteractable()) return;
    Set(text_ + std::string(utf8), true);
}

void InputField::OnEditKey(EditKey key) {
    if (!focused_) return;
    switch (key) {
    case EditKey::Backspace: {
        auto cps = utf8::Decode(text_);
        if (cps.empty()) return;
        cps.pop_back();
        Set(utf8::Encode(cps), true);
        break;
    }
    case EditKey::Enter:
    case EditKey::Escape: DeactivateInputField(); break;
    case EditKey::Space: break;  // typed as text
    }
}

}  // namespace engine::ui
