#pragma once
#include <string>

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tumble::lobbyui {

/// The lobby panels' ink: labels are drawn in it unless they say otherwise.
inline const engine::Color kInk(0.22f, 0.14f, 0.40f);

/// A plain label: shown as it is (never as markup) and taking no taps.
engine::ui::Text* AddText(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                          int fontSize, engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                          engine::Color colour = kInk);
/// A coloured rectangle; `hits` says whether it takes taps.
engine::Object* AddPanel(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                         engine::Color colour, bool hits = true);
/// A coloured button with a centred label of the same size.
engine::ui::Button* AddButton(engine::Object& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 position, engine::Color colour, const std::string& label,
                              int fontSize = 44);

}  // namespace tumble::lobbyui
