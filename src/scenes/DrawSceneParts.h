#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/ui/Text.h"
#include "scenes/LobbyUi.h"

namespace tumble::drawscene {

/// The pieces both pre-match draw screens are built from: the lobby's pieces with the draw
/// screens' defaults (a label given its text, a button's label named "Text").

inline engine::Object* Panel(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                             engine::Color colour, bool takesClicks = true) {
    return lobbyui::AddPanel(parent, std::move(name), size, position, colour, takesClicks);
}
inline engine::ui::Text* Label(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                               int fontSize, const std::string& text, engine::Color colour,
                               engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter) {
    engine::ui::Text* label = lobbyui::AddText(parent, std::move(name), size, position, fontSize, alignment, colour);
    label->SetText(text);
    return label;
}
inline engine::ui::Button* Button(engine::Object& parent, std::string name, engine::Vector2 size,
                                  engine::Vector2 position, engine::Color colour, const std::string& label,
                                  int fontSize = 48) {
    return lobbyui::AddButton(parent, std::move(name), size, position, colour, label, fontSize, lobbyui::kInk, "Text");
}
/// The scene's camera (it only clears the sky) and, for a scene opened on its own, the readers of
/// the buff table and the medal ladder the offers depend on.
void AddCameraAndReaders(engine::Color sky);

/// Enables its target once no table read is in flight, so a screen opened on its own starts with
/// its prices and offers read.
class StartWhenTablesRead : public engine::Component {
public:
    engine::Handle<engine::Component> target;
    void Update() override;
};

}  // namespace tumble::drawscene
