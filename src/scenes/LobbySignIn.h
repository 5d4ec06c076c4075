#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the seven-day sign-in into the lobby: its calendar (a lobby start step), the lobby's
/// sign-in button and the panel (hidden) with its seven days and two claim buttons.
void BuildLobbySignIn(engine::Object& canvas, ShopManager& hub);

/// Opens the sign-in panel once the menu has read its tables (the menu-with-sign-in scene).
void OpenLobbySignInWhenReady();

}  // namespace tumble
