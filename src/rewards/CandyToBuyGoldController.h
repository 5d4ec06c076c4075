#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

namespace tumble {

/// The lobby's buy-gold panel: candy is exchanged for gold at 100 gold a candy. The player types
/// the candies, the panel shows the gold they buy, and the exchange button converts.
///
/// Owned by the panel object (the hub's `BuyGoldPanel`); the balances live in the preferences and
/// change only through the hub. The panel keeps nothing between uses but the last input.
class CandyToBuyGoldController : public engine::Component {
public:
    static constexpr int kGoldPerCandy = 100;

    /// The gold the typed candies buy.
    engine::Handle<engine::ui::Text> GoldNumText;
    /// The field where the candies are typed (whole numbers).
    engine::Handle<engine::ui::InputField> InputText;
    /// The exchange and close buttons; the scene binds them.
    engine::Handle<engine::ui::Button> BuyGoldButton;
    engine::Handle<engine::ui::Button> CloseButton;
    engine::Handle<engine::ui::Text> PlayceHoder;
    /// The gold of the last input; the exchange pays this, not what the text shows.
    int costCandy = 0;

    /// The field changed: clamps it to the candy held (and to at least 1) and shows the gold.
    void OnVelueChanged();
    /// Exchanges the candies of the last input; refused with a tip when the candy is short.
    void CandyToBuyGold();
    void CloseBuyGoldPanel();
};

}  // namespace tumble
