// The slot machine as the player meets it: the reels spin and stop on their offers, a reel is
// bought for its price, buy-all, the reroll and its price, and the records across visits.
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "records/BuffDataLoader.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/SlotMachineController.h"
#include "scenes/Scenes.h"

namespace {

using tumble::BuffDataInfo;
using tumble::BuffDataLoader;
using tumble::SlotMachineController;
namespace names = tumble::names;

constexpr float kFrame = 0.02f;

/// A row of kind `type`; without one each row is a kind of its own.
BuffDataInfo Row(int id, int gold, int mode = 1, int type = 0) {
    BuffDataInfo row;
    row.buffId = id;
    row.modes = {mode};
    row.levels = {1};
    row.type = type > 0 ? type : id % 18 + 1;
    row.value = 1.3f;
    row.gold = gold;
    row.icon = id % 18 + 1;
    row.des = "row " + std::to_string(id);
    return row;
}

class SlotMachine : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        BuffDataLoader::buffList = {Row(1, 100), Row(2, 200), Row(3, 300), Row(4, 400), Row(5, 999, 3)};
        engine::Preferences::SetInt("PlayerGameModel", 1);
    }
    SlotMachineController* Open(int gold) {
        engine::Preferences::SetInt("Gold", gold);
        engine::SceneManager::LoadSceneImmediate(names::kSlotMachineIndex);
        engine::Object* canvas = engine::Object::Find(names::kSlotMachineCanvas);
        SlotMachineController* m = canvas ? canvas->GetComponent<SlotMachineController>() : nullptr;
        if (!m) return nullptr;
        m->random = &random;
        // It starts once the medal ladder it reads for its offers is in.
        for (int i = 0; i < 10 && !m->enabled(); ++i) Frames(1, kFrame);
        Frames(1, kFrame);
        return m;
    }
    /// Runs until no reel turns (at most 3 s).
    void Settle(SlotMachineController& m) {
        for (int i = 0; i < 150 && m.AnyTurning(); ++i) Frames(1, kFrame);
    }
    static std::string Price(const SlotMachineController& m, int reel) { return m.prices[reel]->text(); }
    /// The description the reel's cell shows in the window (cell 1).
    static std::string InWindow(const SlotMachineController& m, int reel) {
        engine::Transform* des = m.SlotList[reel]->transform().Find("Cell1/des");
        return des ? des->object().GetComponent<engine::ui::Text>()->text() : "<none>";
    }
    static bool Bought(const SlotMachineController& m, int reel) {
        engine::Transform* mark = m.SlotList[reel]->transform().Find("Cell1/buy");
        return mark && mark->object().activeSelf();
    }

    engine::Random random{11};
};

// The first visit: the three reels spin 2 s and stop with cell 1 in the window, its row as the
// reel's offer and price; buy-all opens when they stop.
TEST_F(SlotMachine, TheReelsSpinTwoSecondsAndStopOnTheirOffers) {
    SlotMachineController* m = Open(1000);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->SlotList.size(), 3u);
    EXPECT_TRUE(m->AnyTurning());
    EXPECT_FALSE(m->canAllBuy);
    EXPECT_EQ(Price(*m, 0), "");
    EXPECT_EQ(m->coinText->text(), "1000");
    Frames(90, kFrame);
    EXPECT_TRUE(m->AnyTurning()) << "still turning at 1.8 s";
    Frames(15, kFrame);
    EXPECT_FALSE(m->AnyTurning());
    EXPECT_TRUE(m->canAllBuy);
    for (int reel = 0; reel < 3; ++reel) {
        SCOPED_TRACE(reel);
        ASSERT_TRUE(m->lastAnswers.count(reel));
        const BuffDataInfo& offer = m->lastAnswers.at(reel);
        EXPECT_EQ(offer.modes, std::vector<int>{1}) << "only this mode's rows";
        EXPECT_EQ(Price(*m, reel), std::to_string(offer.gold));
        EXPECT_EQ(InWindow(*m, reel), offer.des);
        EXPECT_FLOAT_EQ(m->SlotList[reel]->anchoredPosition().y, m->CellHeight * 1.5f) << "cell 1 in the window";
        EXPECT_EQ(SlotMachineController::randomRecord[reel].size(), 12u);
    }
    EXPECT_FLOAT_EQ(m->CellHeight, 840.0f / 5.0f);
    // The "turning" bar stands inside the machine's panel, on its lower edge.
    engine::ui::Canvas::UpdateLayout();
    const auto bar = m->downImage->GetWorldCorners(), panel = m->bg->GetWorldCorners();
    EXPECT_GE(bar[0].y, panel[0].y - 0.5f);
    EXPECT_LE(bar[1].y, panel[1].y + 0.5f);
}

// Buying the middle reel, then a reroll: only the outer reels spin again, for 10 gold; a second
// reroll while they turn takes nothing.
TEST_F(SlotMachine, ABoughtReelStaysAndARerollChargesOnlyWhenReelsTurn) {
    SlotMachineController* m = Open(1000);
    ASSERT_NE(m, nullptr);
    Settle(*m);
    const BuffDataInfo middle = m->lastAnswers.at(1);
    m->midClick();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 1000 - middle.gold);
    ASSERT_TRUE(SlotMachineController::getBuffList.count(1));
    EXPECT_EQ(SlotMachineController::getBuffList.at(1).buffId, middle.buffId);
    EXPECT_EQ(SlotMachineController::selectList.at(1), "Slot1");
    EXPECT_TRUE(m->answerList[1]->transform().Find("buy")->object().activeSelf());
    EXPECT_EQ(m->answerList[1]->GetComponent<engine::ui::Button>(), nullptr) << "no more clicks";
    m->midClick();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 1000 - middle.gold) << "bought once";

    const int before = engine::Preferences::GetInt("Gold");
    m->UpdateClick();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), before - 10);
    EXPECT_FALSE(m->canRun0);
    EXPECT_TRUE(m->canRun1) << "the bought reel does not turn";
    EXPECT_FALSE(m->canRun2);
    EXPECT_EQ(Price(*m, 0), "") << "a turning reel shows no price till its new offer stops";
    EXPECT_EQ(Price(*m, 1), std::to_string(middle.gold));
    EXPECT_EQ(m->coinText->text(), std::to_string(before - 10));
    m->UpdateClick();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), before - 10) << "nothing rerolls while reels turn";
    Settle(*m);
    EXPECT_EQ(InWindow(*m, 1), middle.des);
    EXPECT_TRUE(Bought(*m, 1));
    EXPECT_FALSE(Bought(*m, 0));
}

// Buy-all buys the reels in order, each on its own gold; with all three bought the reroll is
// offered, and it takes nothing since nothing turns.
TEST_F(SlotMachine, BuyAllBuysWhatTheGoldAllowsAndAFullMachineRerollsForFree) {
    SlotMachineController* m = Open(1000);
    ASSERT_NE(m, nullptr);
    m->allBuyClick();
    EXPECT_TRUE(SlotMachineController::getBuffList.empty()) << "not before a reel has stopped";
    Settle(*m);
    const int prices[] = {m->lastAnswers.at(0).gold, m->lastAnswers.at(1).gold, m->lastAnswers.at(2).gold};
    // Gold for the first two only.
    const int gold = prices[0] + prices[1] + prices[2] - 1;
    engine::Preferences::SetInt("Gold", gold);
    m->allBuyClick();
    EXPECT_EQ(SlotMachineController::getBuffList.size(), 2u);
    EXPECT_FALSE(SlotMachineController::getBuffList.count(2));
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), prices[2] - 1);

    engine::Preferences::SetInt("Gold", 1000);
    m->rightClick();
    ASSERT_EQ(SlotMachineController::getBuffList.size(), 3u);
    m->UpdateClick();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 1000 - prices[2]) << "a full machine rerolls nothing";
    EXPECT_FALSE(m->AnyTurning());
    EXPECT_TRUE(m->updateButton->object().activeSelf());
}

// A reel and the reroll are sold for their full price, never for one gold less: with the price
// less one the balance and the machine stay as they are.
TEST_F(SlotMachine, AReelAndTheRerollAreSoldOnlyForTheirFullPrice) {
    SlotMachineController* m = Open(1000);
    ASSERT_NE(m, nullptr);
    Settle(*m);
    const int offsets[] = {-1, 0, 1};
    for (int reel = 0; reel < 3; ++reel) {
        const int offset = offsets[reel];
        SCOPED_TRACE("reel at price " + std::to_string(offset));
        const int price = m->lastAnswers.at(reel).gold;
        engine::Preferences::SetInt("Gold", price + offset);
        m->tryBuyBuff(reel);
        const bool sold = offset >= 0;
        EXPECT_EQ(SlotMachineController::getBuffList.count(reel), sold ? 1u : 0u);
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), sold ? offset : price + offset);
    }
    // Reel 0 is still for sale, so a reroll turns it.
    for (const int offset : offsets) {
        SCOPED_TRACE("reroll at price " + std::to_string(offset));
        const int price = SlotMachineController::kRerollPrice;
        engine::Preferences::SetInt("Gold", price + offset);
        m->UpdateClick();
        const bool sold = offset >= 0;
        EXPECT_EQ(m->AnyTurning(), sold);
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), sold ? offset : price + offset);
        Settle(*m);
    }
}

// Too little gold buys and rerolls nothing, and the machine says why for a while; a tap it can
// pay says nothing.
TEST_F(SlotMachine, TooLittleGoldBuysAndRerollsNothingAndSaysSo) {
    SlotMachineController* m = Open(9);
    ASSERT_NE(m, nullptr);
    Settle(*m);
    ASSERT_NE(m->tipText.Get(), nullptr);
    EXPECT_FALSE(m->tipText->object().activeSelf());
    for (int reel = 0; reel < 3; ++reel) m->tryBuyBuff(reel);
    EXPECT_TRUE(m->tipText->object().activeSelf()) << "a reel it cannot pay says why";
    EXPECT_EQ(m->tipText->text(), "当前金币数量不足");
    Frames(static_cast<int>(SlotMachineController::kTipSeconds / kFrame) + 2, kFrame);
    EXPECT_FALSE(m->tipText->object().activeSelf());
    m->UpdateClick();
    EXPECT_TRUE(m->tipText->object().activeSelf()) << "a reroll it cannot pay says why";
    EXPECT_TRUE(SlotMachineController::getBuffList.empty());
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 9);
    EXPECT_FALSE(m->AnyTurning());

    Frames(static_cast<int>(SlotMachineController::kTipSeconds / kFrame) + 2, kFrame);
    engine::Preferences::SetInt("Gold", 1000);
    m->tryBuyBuff(0);
    EXPECT_FALSE(m->tipText->object().activeSelf());
}

// Leaving and coming back before a match: the bought reel is still bought and shows the same
// icons; the others spin anew.
TEST_F(SlotMachine, ABoughtReelLooksTheSameOnTheNextVisit) {
    SlotMachineController* m = Open(1000);
    ASSERT_NE(m, nullptr);
    Settle(*m);
    m->leftClick();
    const auto recorded = SlotMachineController::randomRecord[0];
    const std::string shown = InWindow(*m, 0);
    m->CloseMachine();
    Frames(1, kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, names::kLoadingScene);

    m = Open(1000);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->canRun0) << "the bought reel rests";
    EXPECT_FALSE(m->canRun1);
    EXPECT_EQ(InWindow(*m, 0), shown);
    EXPECT_TRUE(Bought(*m, 0));
    EXPECT_EQ(Price(*m, 0), std::to_string(SlotMachineController::getBuffList.at(0).gold));
    ASSERT_EQ(SlotMachineController::randomRecord[0].size(), recorded.size());
    for (const auto& [cell, row] : recorded) EXPECT_EQ(SlotMachineController::randomRecord[0].at(cell).buffId, row.buffId);
}

TEST_F(SlotMachine, AModeWithoutOffersShowsEmptyReelsAndSellsNothing) {
    engine::Preferences::SetInt("PlayerGameModel", 4);
    SlotMachineController* m = Open(1000);
    ASSERT_NE(m, nullptr);
    Settle(*m);
    EXPECT_TRUE(m->lastAnswers.empty());
    m->allBuyClick();
    m->leftClick();
    EXPECT_TRUE(SlotMachineController::getBuffList.empty());
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 1000);
    EXPECT_EQ(InWindow(*m, 0), "");
}

// No draw offers one kind of buff on two reels, nor the kind of a row bought already, here or at
// the capsule station: the body finds its buffs by kind, so a second life or a second shield
// would be paid for and never used. With fewer kinds than reels the reel left over offers nothing.
TEST_F(SlotMachine, NoTwoReelsOfferTheSameKindOfBuff) {
    constexpr int kLife = 8, kParry = 1, kShield = 12, kSpeed = 3;
    struct Case {
        const char* name;
        std::vector<BuffDataInfo> rows;
        std::optional<int> capsuleKind;
        size_t kindsPerDraw;  ///< offered and bought together
    };
    const Case cases[] = {
        {"three kinds, two of them in several rows",
         {Row(1, 800, 1, kLife), Row(2, 800, 1, kLife), Row(3, 800, 1, kLife), Row(4, 300, 1, kParry),
          Row(5, 550, 1, kParry), Row(6, 700, 1, kShield)},
         std::nullopt, 3},
        {"two kinds for three reels", {Row(1, 800, 1, kLife), Row(2, 800, 1, kLife), Row(3, 300, 1, kParry)}, std::nullopt, 2},
        {"the capsule's kind is not offered",
         {Row(1, 800, 1, kLife), Row(2, 300, 1, kParry), Row(3, 700, 1, kShield), Row(4, 400, 1, kSpeed)}, kLife, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SlotMachineController::ResetStatics();
        BuffDataLoader::buffList = c.rows;
        tumble::CapsuleStationController::buyBuff.reset();
        if (c.capsuleKind) tumble::CapsuleStationController::buyBuff = Row(99, 0, 1, *c.capsuleKind);
        SlotMachineController* m = Open(1000000);
        ASSERT_NE(m, nullptr);
        std::set<int> everOffered;
        for (int draw = 0; draw < 40; ++draw) {
            SCOPED_TRACE("draw " + std::to_string(draw));
            Settle(*m);
            std::vector<int> kinds;
            for (const auto& [reel, row] : m->lastAnswers) kinds.push_back(row.type);
            for (const auto& [reel, row] : SlotMachineController::getBuffList) kinds.push_back(row.type);
            everOffered.insert(kinds.begin(), kinds.end());
            EXPECT_EQ(kinds.size(), c.kindsPerDraw);
            EXPECT_EQ(std::set<int>(kinds.begin(), kinds.end()).size(), kinds.size()) << "a kind on two reels";
            if (c.capsuleKind) EXPECT_EQ(std::count(kinds.begin(), kinds.end(), *c.capsuleKind), 0);
            // Halfway the middle reel is bought; its kind stays off the reels that turn on.
            if (draw == 20) m->midClick();
            m->UpdateClick();
        }
        EXPECT_EQ(SlotMachineController::getBuffList.size(), 1u);
        std::set<int> allKinds;
        for (const BuffDataInfo& row : c.rows)
            if (!c.capsuleKind || row.type != *c.capsuleKind) allKinds.insert(row.type);
        EXPECT_EQ(everOffered, allKinds) << "every kind left free is offered";
    }
    tumble::CapsuleStationController::buyBuff.reset();
}

}  // namespace
