#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the lobby button that asks for the rewarded ad paying one candy.
void BuildLobbyFreeCandy(engine::Object& canvas, ShopManager& hub);

}  // namespace tumble
