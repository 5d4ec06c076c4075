/*
 * Builds the button and wires the two halves of the reward separately. A press only asks the hub
 * for the ad through addREwardAd; the candy comes from the function stored under kFreeCandySlot,
 * which calls SetCandy(1) on the hub.
 */
#include "scenes/LobbyFreeCandy.h"

#include "core/Names.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "lobby/ShopManager.h"

namespace tumble {

void BuildLobbyFreeCandy(engine::Object& canvas, ShopManager& hub) {
    engine::Object* o = engine::ui::CreateUiObject(names::kFreeCandyButton, &canvas.transform(), {220.0f, 76.0f},
                                                   {-330.0f, -900.0f});
    o->AddComponent<engine::ui::Image>()->SetColor(engine::Color(0.9f, 0.35f, 0.6f));
    engine::Object* l = engine::ui::CreateUiObject("Label", &o->transform(), {220.0f, 76.0f}, {0.0f, 0.0f});
    auto* label = l->AddComponent<engine::ui::Text>();
    label->fontSize = 38;
    label->alignment = engine::ui::TextAnchor::MiddleCenter;
    // The label is as large as the button, so it stays out of pointer hits and leaves them to the
    // image behind it.
    label->raycastTarget = false;
    label->SetColor(engine::Color::White());
    label->SetText("免费糖果");
    // The press looks the hub up through this handle and does nothing once the hub is gone.
    engine::Handle<ShopManager> lobby(&hub);
    o->AddComponent<engine::ui::Button>()->onClick.AddListener([lobby] {
        if (ShopManager* h = lobby.Get()) h->addREwardAd();
    });
    // The free-candy ad pays in the lobby that asked for it.
    RewardSlots::On(hub.object()).Set(ShopManager::kFreeCandySlot, hub, [](ShopManager& h) { h.SetCandy(1); });
}

}  // namespace tumble
