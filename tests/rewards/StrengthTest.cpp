/*
 * Runs a player's strength through its whole life: the fill at a lobby start, regeneration in
 * play, the tooltip's count-down, and gold purchases with the price table behind them. The fixture
 * wires the meter, tooltip, purchase panel and hub by hand. The tests then pass data through saved
 * preferences and static tables, so a value written with SetInt is what the next StartMeter,
 * SetToolTips or purchase works from. Time has two sources: the wall clock, which moves only when
 * a test sets it, measures time away, while Frames drives the ticks and count-downs. Preferences
 * and the clock must therefore be set before the call under test.
 */
#include <string>
#include "SourceData.h"
#include <tuple>
#include <vector>

#include "core/CoreTestData.h"
#include "lobby/TimerController.h"
#include "engine/Color.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "lobby/ShopManager.h"
#include "rewards/BuyStrengthPanelView.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/LoadStrengthXML.h"
#include "rewards/StrengthPanelController.h"
#include "rewards/ToolTipsController.h"

using namespace tumble;

namespace {

constexpr int64_t kElevenUtcMillis = 1709636400000LL;  // 2024-03-05T11:00:00Z

/// A lobby's strength corner built by hand: the clock, the meter with its tooltip and purchase
/// panel, and the hub for gold and tips. The ladder's first row is level 1 (20), then level 2 (30).
class RewardsStrength : public coretest::DataWorld {
protected:
    void SetUp() override {
        DataWorld::SetUp();
        SetClockMillis(kElevenUtcMillis);
        MadelLevelItem first, second;
        first.madelid = 1;
        first.maxStrength = 20;
        second.madelid = 2;
        second.maxStrength = 30;
        LoadPlayerLevelXML::madelList = {first, second};
        // Price factors by purchase number: a purchase costs its factor times the player's maximum
        // strength, so the first one at level 1 costs 5 x 20 = 100 gold.
        LoadStrengthXML::SterngthList = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};

        canvas = engine::ui::CreateCanvas("Canvas");
        clock = Spawn<TimerController>("Timer");
        meter = engine::ui::CreateUiObject("Meter", &canvas->transform())->AddComponent<StrengthPanelController>();
        meter->NowStrengthText = AddText(*canvas, "Num");

        engine::Object* tipsPanel = engine::ui::CreateUiObject("Tips", &canvas->transform());
        tips = tipsPanel->AddComponent<ToolTipsController>();
        tips->NowStrengthTime = AddText(*tipsPanel, "Rate");
        tips->nextTimes = AddText(*tipsPanel, "Next");
        tips->MaxTimes = AddText(*tipsPanel, "Full");
        tipsPanel->SetActive(false);
        meter->tipsPanel = tipsPanel;

        engine::Object* buyPanel = engine::ui::CreateUiObject("Buy", &canvas->transform());
        buyPanel->SetActive(false);
        buy = buyPanel->AddComponent<BuyStrengthPanelView>();
        buy->CostGoldText = AddText(*buyPanel, "Gold");
        buy->CostStrengthNumText = AddText(*buyPanel, "Points");
        buy->BuyStrengthTimesText = AddText(*buyPanel, "Times");
        buy->BuyStrengthButton = engine::ui::CreateUiObject("Button", &buyPanel->transform())->AddComponent<engine::ui::Button>();
        // The button goes through the same method the tests call directly, so a press and a direct
        // call can be compared.
        buy->BuyStrengthButton->onClick.AddListener([this] { buy->BuyStrengthNum(); });
        meter->BuyPanel = buyPanel;

        hub = Spawn<ShopManager>("Hub");
        engine::Object* tip = engine::ui::CreateUiObject("Tip", &canvas->transform());
        hub->tipsPanel = tip;
        hub->tipText = AddText(*tip, "Text");
        tip->SetActive(false);
        // One frame lets the spawned components start before a test touches them.
        Frames(1);
    }
    void TearDown() override {
        // The time scale is global, and some tests set it to 0; without this reset the next test
        // would begin with game time standing still.
        engine::Time::SetTimeScale(1.0f);
        DataWorld::TearDown();
    }

    static engine::ui::Text* AddText(engine::Object& parent, const char* name) {
        return engine::ui::CreateUiObject(name, &parent.transform())->AddComponent<engine::ui::Text>();
    }
    // The default offset puts the local time at 19:00 for 11:00 UTC. Each call sets the offset
    // again, so a test that wants another zone has to pass it every time.
    void SetClockMillis(int64_t unixMillis, int32_t offsetSeconds = 8 * 3600) {
        now_ = engine::WallTime{unixMillis, offsetSeconds};
        // The source reads now_ at each query, so a later change of now_ is seen at once. It
        // captures the fixture, which must outlive its use.
        engine::WallClock::SetSource([this] { return now_; });
    }
    /// The app was last paused or quit `seconds` before now.
    void AwayFor(int seconds) {
        // Works on a copy, so the present stays where it is and the saved text keeps the same zone
        // offset. A negative count puts the last pause ahead of the clock, as if the clock had
        // been set back.
        engine::WallTime then = now_;
        then.unixMillis -= int64_t{seconds} * 1000;
        engine::Preferences::SetString("LastTime", TimerController::DateToText(then));
    }
    std::string MeterText() const { return meter->NowStrengthText->text(); }
    // Red here means any colour but white, so the exact shade can change without breaking the
    // tests.
    bool MeterRed() const { return meter->NowStrengthText->color() != engine::Color::White(); }
    // A missing key reads as -1, which keeps "never stored" apart from an empty balance of 0.
    static int Strength() { return engine::Preferences::GetInt("MyStrength", -1); }

    engine::WallTime now_;
    engine::Object* canvas = nullptr;
    TimerController* clock = nullptr;
    StrengthPanelController* meter = nullptr;
    ToolTipsController* tips = nullptr;
    BuyStrengthPanelView* buy = nullptr;
    ShopManager* hub = nullptr;
};

// A saved balance no purchase or prize can reach (a damaged or hand-edited file) is brought
// into range at the lobby start, with a line; a full meter plus a day's purchases (20 + 10 x 20)
// is the most a player holds.
TEST_F(RewardsStrength, ASavedBalanceOutOfRangeIsBroughtIntoRange) {
    const struct {
        int saved;
        int kept;
    } cases[] = {{-100, 0}, {-1, 0}, {999, 220}, {220, 220}, {2147483647, 220}};
    for (const auto& c : cases) {
        engine::Preferences::SetInt("MyStrength", c.saved);
        // Marks a returning player; a first game would fill the meter to 20 and hide what the
        // range check did.
        engine::Preferences::SetInt("playerFristGame", 1);
        engine::Preferences::SetInt("MadelLevelId", 1);
        // No time away means no regenerated points, so the result is the range check alone.
        AwayFor(0);
        engine::LogCapture log;
        meter->StartMeter();
        EXPECT_EQ(Strength(), c.kept) << c.saved;
        EXPECT_EQ(MeterText(), std::to_string(c.kept)) << c.saved;
        // The line must appear only when the value changed: 220 is itself in range and has to pass
        // silently.
        EXPECT_EQ(log.Contains("outside 0 to 220"), c.saved != c.kept) << c.saved;
    }
}

TEST_F(RewardsStrength, LobbyStartAddsTheTimeAwayUpToTheMaximumAndKeepsWhatWasBought) {
    struct Case {
        const char* what;
        int strength;    // -1: none stored
        int firstGame;   // "playerFristGame"
        int medal;       // -1: none stored
        int awaySeconds;
        int expected;
        bool red;
    };
    // One point comes per 300 s away, in whole points. From 14, 1000 s gives 3 points and 17;
    // 100000 s gives 333, cut at 20. At level 2 the maximum is 30, so 25 plus 3 is 28 and still
    // white. An unknown level falls back to 20, so 19 plus 3 stops there.
    const Case cases[] = {
        {"first lobby ever", -1, 0, -1, 0, 20, true},
        {"first lobby, empty balance", 0, 0, 1, 0, 20, true},
        {"spent returning player", 0, 1, 1, 0, 0, false},
        {"remainder of 100 s is dropped", 14, 1, 1, 1000, 17, false},
        {"long away fills to the maximum", 14, 1, 1, 100000, 20, true},
        {"bought above the maximum stays", 26, 1, 1, 3000, 26, true},
        {"second medal level", 25, 1, 2, 900, 28, false},
        {"no medal level yet: the first row", 10, 1, -1, 600, 12, false},
        {"a level the ladder lacks: the first row", 19, 1, 7, 900, 20, true},
        {"clock set back: nothing taken", 14, 1, 1, -5000, 14, false},
    };
    for (const Case& c : cases) {
        // Wipes the previous case's keys; otherwise a -1 row would find the old value instead of
        // none.
        engine::Preferences::DeleteAll();
        if (c.strength >= 0) engine::Preferences::SetInt("MyStrength", c.strength);
        engine::Preferences::SetInt("playerFristGame", c.firstGame);
        if (c.medal >= 0) engine::Preferences::SetInt("MadelLevelId", c.medal);
        AwayFor(c.awaySeconds);
        // A recognisable starting tick: 124 afterwards shows it was kept and counted once, 1 shows
        // it was reset first.
        TimerController::StrengthTime = 123;
        meter->StartMeter();
        EXPECT_EQ(Strength(), c.expected) << c.what;
        EXPECT_EQ(MeterText(), std::to_string(c.expected)) << c.what;
        EXPECT_EQ(MeterRed(), c.red) << c.what;
        // The new player's fill starts the next point from scratch; the restarted tick counts once.
        EXPECT_EQ(TimerController::StrengthTime, c.firstGame == 0 ? 1 : 124) << c.what;
    }
}

TEST_F(RewardsStrength, ASecondLobbyStartOfTheRunPaysNoAwayTimeAgain) {
    engine::Preferences::SetInt("playerFristGame", 1);
    engine::Preferences::SetInt("MyStrength", 5);
    AwayFor(3600);
    meter->StartMeter();
    // 3600 s is 12 points on top of 5.
    EXPECT_EQ(Strength(), 17);

    // A match spends it; back in the lobby half an hour later, without a pause in between.
    engine::Preferences::SetInt("MyStrength", 5);
    // Paying for this half hour would add 1800 / 300 = 6 points and show 11.
    SetClockMillis(kElevenUtcMillis + 1800 * 1000);
    meter->StartMeter();
    EXPECT_EQ(Strength(), 5);
}

// The clock is real time: the meter fills while the game time stands still.
TEST_F(RewardsStrength, RegenerationRunsInRealTimeAndStopsAtTheMaximum) {
    engine::Preferences::SetInt("playerFristGame", 1);
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::Preferences::SetInt("MyStrength", 18);
    engine::Time::SetTimeScale(0.0f);
    meter->StartMeter();
    // The start already counts one tick, and the frame counts below rest on it: 298 more make 299,
    // one short of a point, and the next makes 300.
    ASSERT_EQ(TimerController::StrengthTime, 1);
    Frames(298, 1.0f);
    EXPECT_EQ(Strength(), 18);
    Frames(1, 1.0f);
    EXPECT_EQ(Strength(), 19);
    EXPECT_EQ(MeterText(), "19");
    EXPECT_FALSE(MeterRed());
    Frames(300, 1.0f);
    EXPECT_EQ(Strength(), 20);
    EXPECT_TRUE(MeterRed());
    Frames(600, 1.0f);
    EXPECT_EQ(TimerController::StrengthTime, 0) << "the tick stopped at the maximum";

    // A prize goes past the maximum; regeneration adds nothing on top.
    meter->addStrengthNum(6);
    EXPECT_EQ(MeterText(), "26");
    // Regeneration's own path is asked for one point at 26 and must neither add it nor cut the
    // balance down to 20.
    meter->SetStrengthTextNum(1);
    EXPECT_EQ(Strength(), 26);
}

TEST_F(RewardsStrength, TooltipCountsDownToTheNextPointAndToFull) {
    engine::Preferences::SetInt("MadelLevelId", 1);
    struct Case {
        int strength, tick;
        const char* rate;
        const char* next;
        const char* full;
    };
    engine::Time::SetTimeScale(0.0f);
    // Both texts run one second ahead. At 17 with tick 100, the next point is 300 - 100 - 1 = 199
    // s off, 03:19, and full is 3 x 300 - 100 - 1 = 799 s off, 00:13:19. At 19 with tick 299 both
    // reach 0, so they read as full although the rate still shows.
    for (const Case& c : {Case{17, 100, "1点/5分", "03:19", "00:13:19"}, Case{20, 0, "", "已满", "已满"},
                          Case{23, 0, "", "已满", "已满"}, Case{19, 299, "1点/5分", "已满", "已满"},
                          Case{0, 0, "1点/5分", "04:59", "01:39:59"}}) {
        engine::Preferences::SetInt("MyStrength", c.strength);
        TimerController::StrengthTime = c.tick;
        // Cleared so that the empty rate expected at a full meter can't be a leftover from the
        // case before.
        tips->NowStrengthTime->SetText("");
        meter->SetToolTips();
        EXPECT_TRUE(meter->tipsPanel->activeSelf());
        EXPECT_EQ(tips->NowStrengthTime->text(), c.rate) << c.strength;
        EXPECT_EQ(tips->nextTimes->text(), c.next) << c.strength;
        EXPECT_EQ(tips->MaxTimes->text(), c.full) << c.strength;
        meter->CloseToolTips();
        EXPECT_FALSE(meter->tipsPanel->activeSelf());
    }

    engine::Preferences::SetInt("MyStrength", 17);
    TimerController::StrengthTime = 100;
    meter->SetToolTips();
    Frames(1, 1.0f);
    EXPECT_EQ(tips->nextTimes->text(), "03:18");
    EXPECT_EQ(tips->MaxTimes->text(), "00:13:18");
    // Opened again, it starts over: one count-down, one second a second.
    meter->SetToolTips();
    // The meter was never started here, so the tick stays at 100 and reopening begins again at
    // 13:19. Two seconds later it reads 13:17; a first count-down still running beside the new one
    // would take off more.
    Frames(2, 1.0f);
    EXPECT_EQ(tips->MaxTimes->text(), "00:13:17");
    meter->CloseToolTips();
    // Shown directly, without SetToolTips, to tell a count-down that has ended from one merely
    // paused while its panel was hidden.
    meter->tipsPanel->SetActive(true);
    Frames(3, 1.0f);
    EXPECT_EQ(tips->MaxTimes->text(), "00:13:17") << "closing ends the count-down";

    // The next point's count starts over once the point has come.
    engine::Preferences::SetInt("MyStrength", 10);
    // The next point is 300 - 299 - 1 = 0 s off, but full is still 10 x 300 - 299 - 1 = 2700 s
    // away, so the text is 00:00 and not the full note.
    TimerController::StrengthTime = 299;
    meter->SetToolTips();
    EXPECT_EQ(tips->nextTimes->text(), "00:00");
    Frames(1, 1.0f);
    EXPECT_EQ(tips->nextTimes->text(), "05:00");
    EXPECT_EQ(tips->MaxTimes->text(), "00:44:59");
}

TEST_F(RewardsStrength, PurchasesFollowThePriceTableUpToTenADay) {
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::Preferences::SetInt("MyStrength", 3);
    engine::Preferences::SetInt("Gold", 2000);
    meter->OpenBuyPanel();
    // The panel was inactive until now, so its view needs a frame after opening before its texts
    // can be read.
    Frames(1);
    EXPECT_EQ(buy->BuyStrengthTimesText->text(), "0/10");
    EXPECT_EQ(buy->CostStrengthNumText->text(), "20");
    EXPECT_EQ(buy->CostGoldText->text(), "100");

    // The expected totals are kept apart from the saved ones. The ten factors add up to 95, so the
    // run costs 1900 of the 2000 gold and strength ends at 203.
    int gold = 2000, strength = 3;
    const std::vector<int> factors = {5, 6, 7, 8, 9, 10, 11, 12, 13, 14};
    for (int i = 0; i < 10; ++i) {
        ASSERT_TRUE(buy->BuyStrengthButton->interactable()) << i;
        buy->BuyStrengthButton->Press();
        gold -= factors[static_cast<size_t>(i)] * 20;
        strength += 20;
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), gold) << i;
        EXPECT_EQ(Strength(), strength) << "a full bar on top, past the maximum";
        EXPECT_EQ(engine::Preferences::GetInt("BuyStrengthTimes"), i + 1);
        EXPECT_EQ(buy->BuyStrengthTimesText->text(), std::to_string(i + 1) + "/10");
    }
    EXPECT_EQ(MeterText(), std::to_string(strength));
    EXPECT_FALSE(buy->BuyStrengthButton->interactable());
    // Calls the method past the disabled button: the daily limit has to hold in the purchase
    // itself, not just in the button.
    buy->BuyStrengthNum();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), gold) << "the day's purchases are used up";
    EXPECT_EQ(Strength(), strength);

    buy->CloseBuyPanel();
    EXPECT_FALSE(buy->object().activeSelf());
}

TEST_F(RewardsStrength, APurchaseWithoutTheGoldOrAPriceIsRefused) {
    engine::Preferences::SetInt("MadelLevelId", 2);
    engine::Preferences::SetInt("MyStrength", 4);
    engine::Preferences::SetInt("BuyStrengthTimes", 2);
    // One gold below the price, the closest amount that must still be refused.
    engine::Preferences::SetInt("Gold", 209);
    meter->OpenBuyPanel();
    Frames(1);
    EXPECT_EQ(buy->CostGoldText->text(), "210");  // third purchase: factor 7 times 30
    buy->BuyStrengthNum();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 209);
    EXPECT_EQ(Strength(), 4);
    EXPECT_EQ(engine::Preferences::GetInt("BuyStrengthTimes"), 2);
    EXPECT_TRUE(hub->tipsPanel->activeSelf());
    EXPECT_EQ(hub->tipText->text(), "金币不足！");

    // A table too short for the purchase, or with a negative factor, sells nothing.
    struct Case {
        std::vector<int> factors;
        int bought;
    };
    // Two purchases are stored, so the third factor is wanted. The first table ends before it; in
    // the second it is -7, which at a maximum of 30 would hand out 210 gold instead of taking it.
    for (const Case& c : {Case{{5, 6}, 2}, Case{{5, 6, -7}, 2}}) {
        LoadStrengthXML::SterngthList = c.factors;
        // Plenty of gold, so that a refusal can come only from the price.
        engine::Preferences::SetInt("Gold", 100000);
        engine::LogCapture log;
        buy->Refresh();
        EXPECT_TRUE(log.Contains("strength is not for sale"));
        EXPECT_FALSE(buy->BuyStrengthButton->interactable());
        buy->BuyStrengthNum();
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), 100000);
    }
}

TEST_F(RewardsStrength, ADamagedPurchaseCountReadsAsTheNearestSoundOne) {
    engine::Preferences::SetInt("Gold", 100000);
    for (const auto& [stored, shown, open] :
         std::vector<std::tuple<int, const char*, bool>>{{-4, "0/10", true}, {31, "10/10", false}}) {
        // Stored before the view is created, because the count is read when the view starts.
        engine::Preferences::SetInt("BuyStrengthTimes", stored);
        auto* view = engine::Object::Create("View")->AddComponent<BuyStrengthPanelView>();
        view->BuyStrengthTimesText = AddText(*canvas, "T");
        view->BuyStrengthButton = engine::ui::CreateUiObject("B", &canvas->transform())->AddComponent<engine::ui::Button>();
        Frames(1);
        EXPECT_EQ(view->BuyStrengthTimesText->text(), shown);
        EXPECT_EQ(view->BuyStrengthButton->interactable(), open);
    }
}

TEST_F(RewardsStrength, PriceTableRowsFollowTheFileOrder) {
    engine::Files::SetDataDir(testutil::SourceDataDir());
    Spawn<LoadStrengthXML>();
    Frames(3);
    ASSERT_GE(LoadStrengthXML::SterngthList.size(), 10u) << "the packaged table prices all ten purchases";
    for (size_t i = 0; i < 10; ++i) EXPECT_GT(LoadStrengthXML::SterngthList[i], 0) << i;

    // Back to the test's own directory, so the reader finds the file written next and not the
    // packaged one.
    engine::Files::SetDataDir(dataDir());
    WriteData("StrengthData.xml",
              "<s><r id=\"3\" cost=\"4\"/><r id=\"250\" time=\"90\"/><r id=\"1\" cost=\"8\"/></s>");
    Spawn<LoadStrengthXML>();
    Frames(3);
    // Rows keep their place in the file and are not sorted by id: cost 4, then 0 for the row
    // without a cost, then 8. The list also replaces the one loaded before.
    EXPECT_EQ(LoadStrengthXML::SterngthList, (std::vector<int>{4, 0, 8}));
    EXPECT_EQ(LoadStrengthXML::AddStrengthTime, 90);

    WriteData("StrengthData.xml", "<s><r id=\"1\" cost=\"4\"/><r id=\"2\" price=\"5\"/></s>");
    // The capture has to exist before the reader runs, or the line would be missed.
    engine::LogCapture log;
    Spawn<LoadStrengthXML>();
    Frames(3);
    // Reading stops at the row without a usable cost, and the rows before it stay in the list.
    EXPECT_EQ(LoadStrengthXML::SterngthList, (std::vector<int>{4}));
    EXPECT_TRUE(log.Contains("Exception path=" + dataDir() + "/StrengthData.xml"));
}

}  // namespace
