/*
 * Builds the cover with its card and close button, then hands it to the hub, already hidden, as
 * AdLoadPanel. A press on the button goes back to the hub's CloseReawardAd.
 */
#include "scenes/LobbyAdCover.h"

#include "core/Names.h"
#include "lobby/ShopManager.h"
#include "scenes/LobbyUi.h"

namespace tumble {

void BuildLobbyAdCover(engine::Object& canvas, ShopManager& hub) {
    using engine::Color;
    using namespace lobbyui;
    // The shade takes every tap, so nothing under it starts while the ad loads.
    engine::Object* cover = AddPanel(canvas, names::kLobbyAdCover, {1080.0f, 1920.0f}, {0.0f, 0.0f}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    engine::Object* card = AddPanel(*cover, "Loading", {640.0f, 300.0f}, {0.0f, 0.0f}, Color(0.55f, 0.85f, 1.0f), false);
    AddText(*card, "Text", {600.0f, 120.0f}, {0.0f, 0.0f}, 50)->SetText("广告加载中…");
    // The listener holds a handle, not the reference, so a press after the hub is gone does
    // nothing.
    engine::Handle<ShopManager> self(&hub);
    auto* close = AddButton(*cover, "Close", {300.0f, 100.0f}, {0.0f, -240.0f}, Color(1.0f, 0.55f, 0.7f), "关闭");
    close->onClick.AddListener([self] {
        if (ShopManager* h = self.Get()) h->CloseReawardAd();
    });
    // The null leaves the cover without an accept button; only the close button is declared.
    DeclareKeys(*cover, nullptr, close);
    cover->SetActive(false);
    hub.AdLoadPanel = cover;
}

}  // namespace tumble
