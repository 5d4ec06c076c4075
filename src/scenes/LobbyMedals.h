#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the lobby's medal view (medal, credit bar and number), its level-award button and
/// panel, and the rank list's button and panel on the canvas; registers the medal commit with
/// the lobby's start-up order (LobbyStartStep::MedalCommit) and the level awards' refresh with
/// the award panel's step.
void BuildLobbyMedals(engine::Object& canvas, ShopManager& hub);

/// The award panel's opening hands the committed credit to the level-award list, marks what
/// it reached and counts the red dot (SetPlayerCredit, UpdateBagItem, SetAwardButton). Safe to
/// call in a lobby without the medal view (does nothing).
void RefreshLevelAwards();

/// Registers the development scenes that open the lobby with its level awards or its rank list.
void RegisterLobbyMedalScenes();

}  // namespace tumble
