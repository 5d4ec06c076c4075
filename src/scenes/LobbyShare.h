#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the lobby's share button and its share panel (hidden) on the canvas and hands the
/// panel to the hub. The panel's object carries the name the host's share answer is sent to.
void BuildLobbyShare(engine::Object& canvas, ShopManager& hub);

}  // namespace tumble
