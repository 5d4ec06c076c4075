#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// The lobby's ad-loading cover over everything else on the canvas: child 0 its card, and a
/// close button. Hidden until an ad request waits for its ad. Build it after every other lobby
/// widget, so it lies on top.
void BuildLobbyAdCover(engine::Object& canvas, ShopManager& hub);

}  // namespace tumble
