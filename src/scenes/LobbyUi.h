#pragma once
#include <string>

#include "core/PanelInk.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine::ui {
class Toggle;
}

/// The interface pieces every lobby, menu and pre-match screen is built from. A scene builder
/// whose pieces differ only in their defaults keeps a one-line forwarder that names them.
namespace tumble::lobbyui {

/// The lobby panels' ink: labels are drawn in it unless they say otherwise.
inline constexpr engine::Color kInk = kPanelInk;

/// A plain label, shown as it is (never as markup); `hits` says whether it takes taps (a label
/// normally leaves them to the panel or button under it).
engine::ui::Text* AddText(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                          int fontSize, engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                          engine::Color colour = kInk, bool hits = false);
/// A plain label (as AddText) showing `text`.
engine::ui::Text* AddLabel(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                           int fontSize, const std::string& text,
                           engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter,
                           engine::Color colour = kInk);
/// A coloured rectangle; `hits` says whether it takes taps.
engine::Object* AddPanel(engine::Object& parent, std::string name, engine::Vector2 size, engine::Vector2 position,
                         engine::Color colour, bool hits = true);
/// Puts the picture at `path` on the image of `o`, keeping its shape; the pictures the lobby
/// draws for itself are registered before its panels are built. Returns `o`.
engine::Object& ShowPicture(engine::Object& o, const char* path);
/// A coloured button without a label: the builder adds its own pieces to it.
engine::ui::Button* AddButton(engine::Object& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 position, engine::Color colour);
/// A coloured button with a centred label of the same size: a child named `labelName`, in `ink`.
engine::ui::Button* AddButton(engine::Object& parent, std::string name, engine::Vector2 size,
                              engine::Vector2 position, engine::Color colour, const std::string& label,
                              int fontSize = 44, engine::Color ink = kInk, const char* labelName = "Label");

/// What the keyboard presses on a panel while it is the one in front: Return its main button,
/// Escape its back button, the space bar its check box (any may be null: that key does nothing
/// there). Every panel a player can open declares them here.
void DeclareKeys(engine::Object& panel, engine::ui::Button* main, engine::ui::Button* back,
                 engine::ui::Toggle* check = nullptr);

}  // namespace tumble::lobbyui
