#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the lobby's gold rewards on the canvas and hands them to the hub: the award panel and
/// the offline-gold offer (both hidden until the lobby's slide-in ends), the online-gold button
/// with its claim panel, and the buy-gold button with the candy-to-gold exchange panel. Makes the
/// app clock and reads the gold table when the menu has neither.
void BuildLobbyGold(engine::Object& canvas, ShopManager& hub);

}  // namespace tumble
