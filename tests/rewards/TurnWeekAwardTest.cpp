#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "lobby/TimerController.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "records/ShopItem.h"
#include "lobby/ShopManager.h"
#include "records/ShopXMLloadManager.h"
#include "lobby/MainPlayAndStageController.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/TurnButtonTimerController.h"
#include "rewards/TurnWeekAwardController.h"
#include "scenes/LobbyWheel.h"

namespace {

using engine::Preferences;
using tumble::LoadWeekAwardXML;
using tumble::TurnButtonTimerController;
using tumble::TurnWeekAwardController;

/// 2026-03-02 10:00 UTC.
constexpr int64_t kMorning = 1772445600000;

/// The lobby's wheel button and panel on the packaged wheel table and catalogue, three spins left.
class Wheel : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::WallClock::SetSource([this] { return engine::WallTime{now, 0}; });
        engine::Object* readers = engine::Object::Create("Readers");
        readers->AddComponent<LoadWeekAwardXML>();
        readers->AddComponent<tumble::ShopXMLloadManager>();
        Frames(3);
        ASSERT_EQ(LoadWeekAwardXML::WeekAwardList.size(), 6u);
        Preferences::SetInt("TurnWeekAwardTimes", 3);
        Preferences::SetInt("Gold", 0);
        engine::Object::Create("LobbyStart")->AddComponent<tumble::LobbyStartOrder>();
        engine::Object* canvas = engine::ui::CreateCanvas("Canvas", 0);
        hub = engine::Object::Create("ShopManager")->AddComponent<tumble::ShopManager>();
        tumble::BuildLobbyWheel(*canvas, *hub);
        Frames(2);
        button = hub->TurnWeekButton->GetComponent<TurnButtonTimerController>();
    }
    /// Opens the panel (its first showing starts it).
    TurnWeekAwardController& Open() {
        button->OpenTurnAwardPanel();
        Frames(1);
        return *TurnWeekAwardController::Instance.Get();
    }
    /// Seconds of real time, the wall clock moving with them.
    void Seconds(int n, float step = 1.0f) {
        const int frames = static_cast<int>(std::lround(n / step));
        for (int i = 0; i < frames; ++i) {
            now += static_cast<int64_t>(step * 1000.0f);
            engine::World::Frame(step);
        }
    }
    /// Makes prize 1 the item `itemId` and turns the wheel to it.
    void WinFirstSector(TurnWeekAwardController& wheel, int itemId) {
        LoadWeekAwardXML::WeekAwardList[0].itemid = itemId;
        wheel.SpinTo(1, 0);
        Seconds(4, 0.1f);
    }
    std::string Countdown() { return button->turncooldown->text(); }
    bool PanelShown() { return hub->weekAwardPanel->activeSelf(); }

    int64_t now = kMorning;
    tumble::ShopManager* hub = nullptr;
    TurnButtonTimerController* button = nullptr;
};

// The packaged tables: six prizes and the settings row, every prize a catalogue item; the sign-in's
// four weeks name catalogue items too.
TEST_F(Wheel, PackagedTablesNameCatalogueItems) {
    EXPECT_EQ(LoadWeekAwardXML::everyDayTurnTimes, 3);
    EXPECT_EQ(LoadWeekAwardXML::everyTurnCD, 300);
    for (const auto& prize : LoadWeekAwardXML::WeekAwardList) {
        EXPECT_NE(prize.id, LoadWeekAwardXML::kSettingsRowId);
        EXPECT_GT(prize.Weights, 0) << prize.id;
        EXPECT_NE(tumble::ShopXMLloadManager::GetShopItemByItemId(prize.itemid), nullptr) << prize.id;
    }
}

// The coin burst plays over the panel and pays the prize's amount 0.6 s later.
TEST_F(Wheel, CoinEffectPaysAfterItsBurst) {
    auto& wheel = Open();
    wheel.sop = tumble::ShopXMLloadManager::GetShopItemByItemId(31);
    const int children = wheel.object().transform().childCount();
    wheel.getGoldSystemMcPlay();
    ASSERT_EQ(wheel.object().transform().childCount(), children + 1);
    engine::Object& effect = wheel.object().transform().GetChild(children)->object();
    EXPECT_FLOAT_EQ(effect.transform().localScale().x, 10.0f);
    Frames(5, 0.1f);
    EXPECT_EQ(Preferences::GetInt("Gold"), 0);
    Frames(2, 0.1f);
    EXPECT_EQ(Preferences::GetInt("Gold"), 100);
}

TEST(WheelTimerText, MinutesBelowAnHourHoursFromOne) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0:00"}, {9, "0:09"}, {75, "1:15"}, {299, "4:59"}, {3599, "59:59"}, {3600, "1:00:00"}, {3725, "1:02:05"},
        {36000, "10:00:00"}};
    for (const auto& [t, text] : cases) EXPECT_EQ(TurnButtonTimerController::GetTimerData(t), text) << t;
}

// Each ticket is equally likely: weights 1,1,1,1,1,5 draw the sixth prize half of the time. A
// prize whose item the catalogue lacks is never drawn.
TEST_F(Wheel, SeededDrawFollowsTheWeights) {
    auto& wheel = Open();
    LoadWeekAwardXML::WeekAwardList = {{1, 31, 1}, {2, 41, 1}, {3, 51, 1}, {4, 32, 1}, {5, 61, 1}, {6, 42, 5}};
    wheel.GetAwardWeights();
    EXPECT_EQ(wheel.AwardWeights, (std::vector<int>{1, 2, 3, 4, 5, 6, 6, 6, 6, 6}));

    engine::Random random(7);
    constexpr int kDraws = 20000;
    std::map<int, int> prizes;
    int lowest = 0, highest = 0;
    for (int i = 0; i < kDraws; ++i) {
        const auto [n, r] = wheel.DrawSpin(random);
        ++prizes[n];
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    EXPECT_NEAR(prizes[6] / double(kDraws), 0.5, 0.02);
    for (int n = 1; n <= 5; ++n) EXPECT_NEAR(prizes[n] / double(kDraws), 0.1, 0.015) << n;
    EXPECT_EQ(lowest, -29);
    EXPECT_EQ(highest, 28);

    LoadWeekAwardXML::WeekAwardList[5].itemid = 999;
    wheel.GetAwardWeights();
    EXPECT_EQ(wheel.AwardWeights, (std::vector<int>{1, 2, 3, 4, 5}));
}

// The wheel stops -(60n - r - 60) degrees past fifteen whole turns, and only then shows the prize.
TEST_F(Wheel, TurnsToTheDrawnSector) {
    auto& wheel = Open();
    struct Case {
        int n, r, angle;
    };
    for (const Case c : {Case{2, 0, 60}, Case{1, -29, 29}, Case{6, 28, 272}, Case{4, -5, 185}}) {
        SCOPED_TRACE(c.n);
        Preferences::SetInt("TurnWeekAwardTimes", 3);
        wheel.SpinTo(c.n, c.r);
        EXPECT_EQ(wheel.getAwardToAngle, c.angle);
        Seconds(2, 0.1f);
        EXPECT_FALSE(wheel.OverTurn->activeSelf()) << "still turning";
        Seconds(2, 0.1f);
        const float z = wheel.awardBg->transform().localEulerAngles().z;
        const float expected = std::fmod(std::fmod(-static_cast<float>(c.angle) - 5400.0f, 360.0f) + 360.0f, 360.0f);
        EXPECT_NEAR(std::fmod(std::fmod(z, 360.0f) + 360.0f, 360.0f), expected, 0.5f);
        EXPECT_TRUE(wheel.OverTurn->activeSelf());
        EXPECT_EQ(Preferences::GetInt("TurnWeekAwardTimes"), 2) << "a prize shown uses its spin";
        wheel.CloseOverTurnPanel();
        hub->OpenWeekAwardPanel();
    }
}

// The spin's ad pays through slot 3: the seeded draw turns the wheel; when it stops the prize is
// paid with the spin it used (a quit with the result up loses neither); closing the result hides
// the panel and starts the cool-down.
TEST_F(Wheel, SpinThroughTheAdPaysOnCollectAndStartsTheCoolDown) {
    EXPECT_TRUE(button->isOpenTurnAwardPanel) << "no prize yet: open";
    EXPECT_EQ(Countdown(), "");
    EXPECT_EQ(button->MaxCDTimer, 300);
    auto& wheel = Open();
    EXPECT_TRUE(PanelShown());

    // Every prize a gold pack: the payout is the drawn pack's amount.
    for (auto& prize : LoadWeekAwardXML::WeekAwardList) prize.itemid = 32;
    wheel.GetAwardWeights();
    ASSERT_TRUE(tumble::RewardSlots::Pay(TurnWeekAwardController::kSpinSlot));
    const int angle = wheel.getAwardToAngle;
    ASSERT_TRUE(tumble::RewardSlots::Pay(TurnWeekAwardController::kSpinSlot)) << "while it turns: ignored";
    EXPECT_EQ(wheel.getAwardToAngle, angle);
    Seconds(4, 0.1f);
    EXPECT_EQ(Preferences::GetInt("TurnWeekAwardTimes"), 2);
    EXPECT_EQ(Preferences::GetInt("Gold"), 500) << "paid when the wheel stops";
    wheel.CloseOverTurnPanel();
    EXPECT_EQ(Preferences::GetInt("Gold"), 500);
    wheel.CloseOverTurnPanel();
    EXPECT_EQ(Preferences::GetInt("Gold"), 500) << "a prize pays once";
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Preferences::GetString("GetTurnAwardTimer").empty());

    // Cool-down: closed with its count-down, a click blinks instead of opening.
    EXPECT_FALSE(button->isOpenTurnAwardPanel);
    EXPECT_FALSE(button->TurnAwardButton->interactable());
    EXPECT_TRUE(button->counting());
    EXPECT_EQ(Countdown(), "4:59");
    button->OpenTurnAwardPanel();
    EXPECT_FALSE(PanelShown());
    Seconds(60);
    EXPECT_EQ(Countdown(), "3:59");
    Seconds(240);
    EXPECT_TRUE(button->isOpenTurnAwardPanel);
    EXPECT_EQ(Countdown(), "");
    EXPECT_FALSE(button->counting());
    button->OpenTurnAwardPanel();
    EXPECT_TRUE(PanelShown());
}

// No spins: the spin button is off, its ad is not asked for, and a late payment is ignored. An ad
// that never completes leaves the wheel unturned and the spin unused.
TEST_F(Wheel, NoSpinsOrNoAdNoTurn) {
    auto& wheel = Open();
    tumble::GameData::whichAdplatform = 2;
    wheel.SetAwardTurnToStay();
    Seconds(4, 0.1f);
    EXPECT_FALSE(wheel.busy());
    EXPECT_EQ(Preferences::GetInt("TurnWeekAwardTimes"), 3);

    Preferences::SetInt("TurnWeekAwardTimes", 0);
    wheel.GetTurnButtonActive(false);
    EXPECT_FALSE(wheel.ADawardButton->interactable());
    ASSERT_TRUE(tumble::RewardSlots::Pay(TurnWeekAwardController::kSpinSlot));
    EXPECT_FALSE(wheel.busy());
    EXPECT_EQ(wheel.nowAwardType, 0);
}

// A ball or skin prize is a trial of three matches, after which the owned item returns. A trial
// won while a trial runs keeps the owned item to return to.
TEST_F(Wheel, TrialPrizesReturnTheOwnedItem) {
    struct Case {
        const char* name;
        int prize;
        int equipped, old, times;      // before, ball or skin keys by the prize's kind
        int equippedAfter, oldAfter;
    };
    const std::vector<Case> cases = {
        {"ball, no trial", 3, 1, 0, 0, 3, 1},
        {"ball during a ball trial", 5, 3, 1, 3, 5, 1},
        {"ball when the trial just ran out", 5, 3, 1, 1, 5, 1},
        {"skin, no trial", 12, 11, 0, 0, 12, 11},
        {"skin during a skin trial", 13, 12, 11, 2, 13, 11},
    };
    auto* preview = engine::Object::Create("Preview")->AddComponent<tumble::MainPlayAndStageController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool ball = c.prize < 10;
        const char* equip = ball ? "MyStageMode" : "MyPlayerMode";
        const char* old = ball ? "OldStageMode" : "OldPlayerMode";
        const char* times = ball ? "StageModeTimes" : "PlayerModeTimes";
        Preferences::SetInt(equip, c.equipped);
        Preferences::SetInt(old, c.old);
        Preferences::SetInt(times, c.times);
        Preferences::SetInt("TurnWeekAwardTimes", 3);
        Preferences::SetString("GetTurnAwardTimer", "");
        auto& wheel = Open();
        WinFirstSector(wheel, c.prize);
        wheel.CloseOverTurnPanel();
        EXPECT_EQ(Preferences::GetInt(equip), c.equippedAfter);
        EXPECT_EQ(Preferences::GetInt(old), c.oldAfter);
        EXPECT_EQ(Preferences::GetInt(times), 4);
        // Three match starts count the trial down to 1; the menu then hands the owned item back.
        for (int match = 0; match < 3; ++match) Preferences::SetInt(times, Preferences::GetInt(times) - 1);
        if (ball) {
            preview->SetStagemode();
        } else {
            preview->SetPlaymode();
        }
        EXPECT_EQ(Preferences::GetInt(equip), c.oldAfter);
        Seconds(301);
    }
}

// The trial-ball prizes (types 7 and 8) give a random ball for three matches.
TEST_F(Wheel, TrialBallPrizeGivesARandomBall) {
    Preferences::SetInt("MyStageMode", 1);
    auto& wheel = Open();
    WinFirstSector(wheel, 62);
    ASSERT_NE(wheel.sop, nullptr);
    EXPECT_EQ(wheel.sop->type, 1);
    const std::string text = wheel.OverTurn->transform().GetChild(4)->object().GetComponent<engine::ui::Text>()->text();
    EXPECT_EQ(text, wheel.sop->Name + "限用3场比赛");
    {
        // In English the note is a phrase of its own, a space before it.
        std::vector<std::string> names;
        for (const auto& b : tumble::ShopXMLloadManager::sop1) names.push_back(std::exchange(b->Name, "Basketball"));
        tumble::LanguageXML::langs[10810] = "(3 matches only)";
        auto& again = *TurnWeekAwardController::Instance.Get();
        again.SpinTo(1, 0);
        Seconds(4, 0.1f);
        EXPECT_EQ(again.OverTurn->transform().GetChild(4)->object().GetComponent<engine::ui::Text>()->text(),
                  "Basketball (3 matches only)");
        tumble::LanguageXML::langs.erase(10810);
        for (size_t i = 0; i < names.size(); ++i) tumble::ShopXMLloadManager::sop1[i]->Name = names[i];
    }
    const int ball = wheel.sop->ItemId;
    wheel.CloseOverTurnPanel();
    EXPECT_EQ(Preferences::GetInt("MyStageMode"), ball);
    EXPECT_EQ(Preferences::GetInt("OldStageMode"), 1);
    EXPECT_EQ(Preferences::GetInt("StageModeTimes"), 4);
}

// The cool-down at a lobby start: none before the first prize, the rest of it after one, at most
// one cool-down when the clock was set back, and no count-down without spins.
TEST_F(Wheel, CoolDownAtLobbyStart) {
    struct Case {
        const char* name;
        int64_t prizeAgoSeconds;  ///< negative: the prize time lies ahead of the clock
        int spins;
        bool open, counting;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"100 s after a prize", 100, 3, false, true, "3:19"},
        {"long after a prize", 301, 3, true, false, ""},
        {"clock set back an hour", -3600, 3, false, true, "4:59"},
        {"no spins left", 100, 0, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::SetInt("TurnWeekAwardTimes", c.spins);
        Preferences::SetString("GetTurnAwardTimer", tumble::TimerController::DateToText(
                                                        engine::WallTime{now - c.prizeAgoSeconds * 1000, 0}));
        button->turncooldown->SetText("");
        button->RunStart();
        EXPECT_EQ(button->isOpenTurnAwardPanel, c.open);
        EXPECT_EQ(button->counting(), c.counting);
        EXPECT_EQ(Countdown(), c.text);
        if (c.prizeAgoSeconds < 0) {
            Seconds(300);
            EXPECT_TRUE(button->isOpenTurnAwardPanel) << "one cool-down at most";
        }
    }
}

}  // namespace
