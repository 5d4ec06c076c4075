/*
 * Builds interface pieces as child objects of a given parent, each placed by size and position
 * when it is created. The helpers stack: text and panels are made from a bare object plus one
 * component, and the label and button helpers call those and add to the result. Components come
 * back to the caller for further wiring, and nothing is remembered between calls.
 */
#include "scenes/LobbyUi.h"

#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/PanelKeys.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObjects.h"

namespace tumble::lobbyui {

engine::ui::Text* AddText(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                          int fontSize, engine::ui::TextAnchor alignment, engine::Color colour, bool hits) {
    engine::Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), size, position);
    auto* text = o->AddComponent<engine::ui::Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->supportRichText = false;
    text->raycastTarget = hits;
    text->SetColor(colour);
    return text;
}

engine::ui::Text* AddLabel(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                           int fontSize, const std::string& text, engine::ui::TextAnchor alignment, engine::Color colour) {
    engine::ui::Text* label = AddText(parent, std::move(name), size, position, fontSize, alignment, colour);
    label->SetText(text);
    return label;
}

engine::Object* AddPanel(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                         engine::Color colour, bool hits) {
    engine::Object* o = engine::ui::CreateUiObject(std::move(name), &parent.transform(), size, position);
    auto* image = o->AddComponent<engine::ui::Image>();
    image->SetColor(colour);
    image->raycastTarget = hits;
    return o;
}

engine::Object& ShowPicture(engine::Object& o, const char* path) {
    // An object without an image is left untouched. When the picture does not load, the image
    // keeps the sprite it had, but its aspect setting still changes.
    if (auto* image = o.GetComponent<engine::ui::Image>()) {
        if (auto sprite = engine::Assets::Load<engine::Sprite>(path)) image->SetSprite(*sprite);
        image->preserveAspect = true;
    }
    return o;
}

engine::ui::Button* AddButton(engine::Object& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 position, engine::Color colour) {
    // The panel keeps its default of taking taps, so the button's own image is what receives the
    // press.
    return AddPanel(parent, std::move(name), size, position, colour)->AddComponent<engine::ui::Button>();
}

engine::ui::Button* AddButton(engine::Object& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 position, engine::Color colour, const std::string& label, int fontSize,
                              engine::Color ink, const char* labelName) {
    auto* button = AddButton(parent, std::move(name), size, position, colour);
    // The label takes no taps, so a press on the words goes to the button beneath. Callers may
    // look this child up by its name to restyle it.
    AddText(button->object(), labelName, size, {0.0f, 0.0f}, fontSize, engine::ui::TextAnchor::MiddleCenter, ink)
        ->SetText(label);
    return button;
}

void DeclareKeys(engine::Object& panel, engine::ui::Button* main, engine::ui::Button* back, engine::ui::Toggle* check) {
    auto* keys = panel.GetComponent<engine::ui::PanelKeys>();
    // A panel carries one key component, reused on a later call. That call replaces all three
    // entries, so leaving out the check box clears one declared earlier.
    if (!keys) keys = panel.AddComponent<engine::ui::PanelKeys>();
    keys->main = main;
    keys->back = back;
    keys->check = check;
}

}  // namespace tumble::lobbyui
