#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Paints the mission panel's pictures (row icon, reward icons, the ad box's three looks, the
/// claim button and tab plates) and registers the candy and strength claim bursts, when no one
/// has yet.
void RegisterMissionPictures();

/// Builds the lobby's mission panel on the canvas (hidden) and hands it to the hub.
void BuildLobbyMissions(engine::Object& canvas, ShopManager& shop);

}  // namespace tumble
