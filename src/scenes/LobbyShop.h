#pragma once

namespace engine {
class Object;
}

namespace tumble {

class ShopManager;

/// Builds the lobby's shop into the menu's canvas: the shop button, the shop panel with its tabs,
/// detail area, tile grid, video overlay and the confirm panel for ending a trial. The tiles'
/// template and their pictures are made in code.
void BuildLobbyShop(engine::Object& canvas, ShopManager& hub);

/// The pictures "UIPic/" + icon of every catalogue item not yet registered (the catalogue may
/// arrive after the menu is built, so this runs again whenever the shop opens).
void RegisterShopIcons();

/// Makes the shop's pictures and previews follow the catalogue, which may have come after the
/// menu was built: every road that opens the shop runs it first (the shop button, the size
/// upgrade's way back).
void PrepareShop(ShopManager& hub);

/// Opens the shop as soon as the catalogue and the bag are read (the menu-with-shop scene).
void OpenLobbyShopWhenReady(engine::Object& canvas);

}  // namespace tumble
