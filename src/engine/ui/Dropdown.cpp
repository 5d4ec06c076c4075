/*
 * Keeps a clamped choice among options and shows its text in the caption, building the list of
 * rows only while it is open. Value changes run through Set, which stores and redraws before it
 * notifies. Show creates the list as a child of the dropdown and keeps a handle to it; that handle
 * is the open or closed state. A row click, the close button behind Escape, a second click and
 * disabling all end in Hide.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {

/// One row of an open list.
class DropdownItem : public Component, public IPointerClickHandler {
public:
    Handle<Dropdown> owner;
    int index = 0;
    void OnPointerClick(PointerEventData&) override {
        Dropdown* d = owner.Get();
        if (!d) return;
        // Closing comes first, so onValueChanged listeners already find IsExpanded() false.
        d->Hide();
        d->SetValue(index);
    }
};

}  // namespace

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::Set(int index, bool notify) {
    // With 3 options, 7 becomes 2 and -1 becomes 0. The empty case is split off because std::clamp
    // needs an upper bound no lower than 0.
    index = options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
    // An unchanged index sends no event, yet the caption is redrawn since the option's text may
    // have been edited.
    if (index == value_) {
        RefreshShownValue();
        return;
    }
    value_ = index;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(index);
}

void Dropdown::SetValue(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const auto& t : texts) options.push_back({t, {}});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    if (Text* caption = captionText.Get())
        caption->SetText(value_ >= 0 && value_ < static_cast<int>(options.size()) ? options[value_].text : std::string());
}

void Dropdown::Show() {
    if (list_ || !isActiveAndEnabled() || !IsInteractable()) return;
    Object* list = Object::Create("Dropdown List", &transform());
    auto* listRect = list->AddComponent<RectTransform>();
    // Anchored to the dropdown's bottom edge with its pivot at the top, the list hangs below at
    // the same width; 3 options of 60 units make it 180 high.
    listRect->SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 0.0f));
    listRect->SetPivot(Vector2(0.5f, 1.0f));
    listRect->SetSizeDelta(Vector2(0.0f, itemHeight * static_cast<float>(options.size())));
    listRect->SetAnchoredPosition(Vector2(0.0f));
    for (size_t i = 0; i < options.size(); ++i) {
        Object* row = Object::Create("Item " + std::to_string(i), &list->transform());
        auto* rowRect = row->AddComponent<RectTransform>();
        rowRect->SetAnchors(Vector2(0.0f, 1.0f), Vector2(1.0f, 1.0f));
        rowRect->SetPivot(Vector2(0.5f, 1.0f));
        rowRect->SetSizeDelta(Vector2(0.0f, itemHeight));
        rowRect->SetAnchoredPosition(Vector2(0.0f, -itemHeight * static_cast<float>(i)));
        auto* bg = row->AddComponent<Image>();
        bg->SetSprite(options[i].image);
        Object* label = Object::Create("Item Label", &row->transform());
        auto* labelRect = label->AddComponent<RectTransform>();
        labelRect->SetAnchors(Vector2(0.0f), Vector2(1.0f));
        labelRect->SetSizeDelta(Vector2(0.0f));
        // Made at the row's pivot (its top edge): placed on the row's centre, not half above it.
        labelRect->SetAnchoredPosition(Vector2(0.0f));
        auto* text = label->AddComponent<Text>();
        text->SetText(options[i].text);
        text->SetColor(Color::Black());
        text->fontSize = static_cast<int>(itemHeight * 0.5f);
        text->alignment = TextAnchor::MiddleCenter;
        text->raycastTarget = false;
        auto* item = row->AddComponent<DropdownItem>();
        item->owner = this;
        item->index = static_cast<int>(i);
    }
    // The open list is the panel in front: Escape closes the list alone, not the dialog under it.
    auto* close = list->AddComponent<Button>();
    // The listener holds a handle instead of a bare this, so a click after the dropdown is gone
    // does nothing.
    Handle<Dropdown> self(this);
    close->onClick.AddListener([self] {
        if (Dropdown* d = self.Get()) d->Hide();
    });
    list->AddComponent<PanelKeys>()->back = close;
    list_ = list;
}

void Dropdown::Hide() {
    if (Object* list = list_.Get()) {
        // Deactivating takes the rows out of drawing and hit testing without relying on when the
        // destruction happens.
        list->SetActive(false);
        Object::Destroy(list);
    }
    list_.Reset();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (list_) Hide();
    else Show();
}

}  // namespace engine::ui
