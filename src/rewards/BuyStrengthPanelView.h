#pragma once
#include <optional>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace tumble {

/// The strength purchase panel: a full bar's worth of strength for gold, up to ten times a day,
/// each purchase of the day dearer by the price table (StrengthData.xml).
///
/// Owned by the panel's object, which the scene keeps hidden until the meter opens it: the
/// day's purchase count is read when the panel first starts, after the lobby's day reset, and
/// then kept. Its texts and button are set by the scene builder.
class BuyStrengthPanelView : public engine::Component {
public:
    static constexpr int kPurchasesPerDay = 10;

    engine::Handle<engine::ui::Text> CostGoldText;          ///< price in gold
    engine::Handle<engine::ui::Text> CostStrengthNumText;   ///< points a purchase gives
    engine::Handle<engine::ui::Text> BuyStrengthTimesText;  ///< purchases today, "n/10"
    engine::Handle<engine::ui::Button> BuyStrengthButton;
    int buytimes = 0;             ///< purchases today
    int madelLevelMaxStreng = 0;  ///< points a purchase gives: the current maximum

    void Start() override;

    /// One purchase: refused with a tip when the gold does not reach the price; refused when
    /// today's purchases are used up or the price table cannot price it.
    void BuyStrengthNum();
    void CloseBuyPanel();
    /// Shows the day's count, the points and the price of the next purchase.
    void Refresh();

    /// Gold of the purchase after `boughtToday` purchases for `points` points: the table's
    /// factor of that purchase times the points; nullopt when the table has no such factor or
    /// the price would be negative or past the int range.
    static std::optional<int> PriceFor(int boughtToday, int points);

private:
    void ReadPurchases();
    void SetButton();
    bool read_ = false;
    std::optional<int> price_;
};

}  // namespace tumble
