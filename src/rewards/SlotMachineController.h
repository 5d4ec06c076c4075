#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "records/BuffDataInfo.h"

namespace engine {
class Random;
class Transform;
namespace ui {
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace tumble {

/// The slot machine: three reels of buff icons before a match. Every reel not bought yet spins
/// and stops on one offer; the player buys what a reel shows for its gold price, buys all three
/// at once, or rerolls the unbought reels for 10 gold. No two reels offer the same kind of buff,
/// and none offers the kind of a row bought already (here or at the capsule station).
///
/// Sits on the machine's canvas. The bought rows wait in the class-wide records for the match:
/// the player's body applies `getBuffList` at its spawn and then calls ClearBuffRecord. The reels'
/// contents (`randomRecord`) stay for the run, so a bought reel looks the same on every visit.
class SlotMachineController : public engine::Component {
public:
    static constexpr int kReelCount = 3;
    static constexpr int kRerollPrice = 10;

    static std::map<int, std::string> selectList;  ///< reel number -> the bought reel's name
    static std::map<int, BuffDataInfo> getBuffList;  ///< reel number -> the bought row
    /// reel number -> (cell number -> the row shown there)
    static std::map<int, std::map<int, BuffDataInfo>> randomRecord;

    int SlotCount = 10;  ///< the reel's rest position before a spin; a reel is SlotCount + 2 cells tall
    float CellWidth = 300.0f;
    float CellHeight = 300.0f;
    std::vector<engine::Handle<engine::ui::RectTransform>> SlotList;  ///< the reels, in reel order
    engine::Handle<engine::ui::RectTransform> maskPanel;
    engine::Handle<engine::ui::RectTransform> bg;
    engine::Handle<engine::ui::RectTransform> canvas;
    engine::Handle<engine::ui::RectTransform> updateButton;
    engine::Handle<engine::ui::RectTransform> downImage;
    engine::Handle<engine::ui::RectTransform> arrow;
    engine::Handle<engine::ui::RectTransform> updatePriceCoin;
    std::vector<engine::Handle<engine::ui::Text>> prices;
    std::vector<engine::Handle<engine::ui::RectTransform>> priceCoins;
    std::map<int, BuffDataInfo> lastAnswers;  ///< reel number -> the offer an unbought reel stops on
    bool canRun0 = true, canRun1 = true, canRun2 = true;  ///< reel 0, 1, 2 is not turning
    /// One answer box per reel: a child "buy" (the bought mark) and a button that buys.
    std::vector<engine::Handle<engine::ui::RectTransform>> answerList;
    bool canAllBuy = false;
    engine::Handle<engine::ui::Text> coinText;
    /// The machine's tip line: says why a buy or a reroll the gold cannot pay did nothing.
    engine::Handle<engine::ui::Text> tipText;
    /// Seconds a tip stays.
    static constexpr float kTipSeconds = 2.0f;
    /// The reels' random source; the game's own when unset (tests seed their own).
    engine::Random* random = nullptr;

    void Awake() override;
    void Start() override;

    // Buttons of the scene.
    void leftClick() { tryBuyBuff(0); }
    void midClick() { tryBuyBuff(1); }
    void rightClick() { tryBuyBuff(2); }
    void allBuyClick();
    /// Rerolls the unbought reels for 10 gold. Nothing is charged when nothing turns: a reel is
    /// still turning, or every reel is bought.
    void UpdateClick();
    void CloseMachine();
    void OnBackClick();
    void UpdateNext() { UpdateIcons(); }

    /// Buys what the reel shows: nothing when it is bought already or the gold is short.
    void tryBuyBuff(int index);
    void UpdateIcons();
    /// Spins the unbought reels when none is turning; true when one started.
    bool RunMachine();
    void RunAnimation();
    bool CanRun(int reel) const;
    bool AnyTurning() const { return !canRun0 || !canRun1 || !canRun2; }

    /// Empties the bought records; the reels' contents stay.
    static void ClearBuffRecord();
    static void ResetStatics();

private:
    void ShowShortOfGold();
    engine::Random& Rng() const;
    void InitSlotsSize();
    void InitBuyPirces();
    void ScrollIndex(int reel, int n, bool animated);
    void SetIconForChild(int reel, bool show);
    void SetUpdateButtonState(bool shown);
    void SetCanRun(int reel, bool value);
    engine::ui::RectTransform* Reel(int reel) const;
    std::vector<engine::ui::Image*> Cells(int reel) const;
};

}  // namespace tumble
