#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the lobby's mission panel on the canvas (hidden) and hands it to the hub.
void BuildLobbyMissions(engine::Object& canvas, ShopManager& shop);

}  // namespace tumble
