#include <chrono>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "SourceData.h"
#include "TestWorld.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostContract.h"
#include "host/OpenADController.h"
#include "host/ScriptedHost.h"
#include "lobby/MissonDataXML.h"
#include "records/ClockGuard.h"
#include "lobby/ShopManager.h"
#include "records/StatisticalDataManager.h"
#include "rewards/ClaimBurst.h"
#include "rewards/MissonMainView.h"
#include "scenes/LobbyMissions.h"

namespace {
using namespace tumble;

/// Local noon of a calendar day as the injected wall clock.
engine::WallTime Noon(int y, unsigned m, unsigned d) {
    using namespace std::chrono;
    const sys_days date = year_month_day(year(y), month(m), std::chrono::day(d));
    return {duration_cast<milliseconds>(date.time_since_epoch()).count() + 12LL * 3600 * 1000, 0};
}

class MissionsTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        SetDay(2026, 3, 5);
        engine::Object::Create("EventCenter")->AddComponent<EventCenter>();
        engine::Object::Create("MissonDataXML")->AddComponent<MissonDataXML>();
        Frames(3);
    }
    void SetDay(int y, unsigned m, unsigned d) {
        const engine::WallTime t = Noon(y, m, d);
        engine::WallClock::SetSource([t] { return t; });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::World::Frame(0.05f);
    }
    std::set<std::string> TodayIds() const {
        std::set<std::string> ids;
        for (const auto& m : MissonDataXML::todayDailyMissList.items) ids.insert(m.id);
        return ids;
    }
    std::string Copy() const { return engine::Files::ReadText(MissonDataXML::savePath).value_or(""); }
    /// A new day as the game meets it: the boot scene's reload, then the panel's refresh.
    void NewDay(int y, unsigned m, unsigned d) {
        SetDay(y, m, d);
        MissonDataXML::Instance->ReloadData();
        Frames(2);
        MissonDataXML::Instance->RefreshData();
        Frames(2);
    }
};

TEST(MissionDateText, ZeroPaddedSoNoTwoDaysShareIt) {
    const struct {
        int y;
        unsigned m, d;
        const char* text;
    } cases[] = {{2025, 12, 31, "20251231"}, {2026, 1, 11, "20260111"}, {2026, 3, 5, "20260305"}, {2026, 11, 1, "20261101"}};
    for (const auto& c : cases) {
        const engine::WallTime t = Noon(c.y, c.m, c.d);
        engine::WallClock::SetSource([t] { return t; });
        tumble::ClockGuard::ResetStatics();  // each date read as by a first start
        engine::Preferences::DeleteKey("ClockSeen");
        EXPECT_EQ(MissonDataXML::DateText(), c.text);
    }
    engine::WallClock::SetSource({});
}

TEST_F(MissionsTest, FirstStartDrawsThreeAfterTheAdBoxAndWritesTheCopy) {
    ASSERT_EQ(MissonDataXML::todayDailyMissList.size(), 4u);
    EXPECT_EQ(MissonDataXML::todayDailyMissList.items[0].id, "1");
    EXPECT_EQ(MissonDataXML::remainDailyMissList.size(), 9u);
    EXPECT_EQ(MissonDataXML::achivementMissList.size(), 3u);
    EXPECT_NE(Copy().find("todayDate=\"20260305\""), std::string::npos);
    EXPECT_EQ(Copy().find("<?xml"), std::string::npos);

    const auto ids = TodayIds();
    MissonDataXML::Instance->RefreshData();
    EXPECT_EQ(TodayIds(), ids);
}

// The red dot stands for something to claim on the panel: a mission still in the pool that is
// past its target is not on it, one of today's is.
TEST_F(MissionsTest, OnlyTodaysDrawsRaiseTheRedDot) {
    MissonDataXML::IsResetStatisticData();
    const auto reach = [](const MissonItemData& m) {
        const std::optional<MissionCounter> counter = MissionCounterOf(std::stoi(m.id));
        EXPECT_TRUE(counter) << m.id;
        if (counter) engine::Preferences::SetInt(std::string(MissionCounterKey(*counter)), m.count);
        GameData::isMissonWarnningShow = false;
        MissonDataXML::Instance->RefreshData();
        return GameData::isMissonWarnningShow;
    };
    ASSERT_FALSE(MissonDataXML::remainDailyMissList.items.empty());
    EXPECT_FALSE(reach(MissonDataXML::remainDailyMissList.items.front()));
    ASSERT_GE(MissonDataXML::todayDailyMissList.size(), 2u);
    EXPECT_TRUE(reach(MissonDataXML::todayDailyMissList.items[1]));
}

TEST_F(MissionsTest, DayRolloverDrawsNewMissionsAndZeroesCounters) {
    const auto first = TodayIds();
    engine::Preferences::SetInt("ThrowCount", 7);
    engine::Preferences::SetString("ChickenModeWinCountStr", "123");
    MissonDataXML::IsResetStatisticData();
    engine::Preferences::SetInt("ThrowCount", 7);

    NewDay(2026, 11, 1);
    EXPECT_EQ(engine::Preferences::GetInt("ThrowCount"), 0);
    EXPECT_EQ(engine::Preferences::GetString("ChickenModeWinCountStr"), "");
    const auto second = TodayIds();
    // 1 November and 11 January are different days.
    NewDay(2027, 1, 11);
    const auto third = TodayIds();
    for (const auto* day : {&second, &third}) {
        EXPECT_EQ(day->size(), 4u);
        for (const std::string& id : *day)
            if (id != "1") { EXPECT_EQ(first.count(id), 0u) << id; }
    }
    for (const std::string& id : third)
        if (id != "1") { EXPECT_EQ(second.count(id), 0u) << id; }
}

// The day moves on only forward: a clock set back a day (a time zone west and back) keeps
// today's draw and its counters; the next real day draws anew.
TEST_F(MissionsTest, AClockSetBackADayKeepsTodaysMissionsAndCounters) {
    const auto first = TodayIds();
    MissonDataXML::IsResetStatisticData();
    engine::Preferences::SetInt("ThrowCount", 7);
    for (unsigned day : {4u, 5u}) {
        SCOPED_TRACE(day);
        NewDay(2026, 3, day);
        EXPECT_EQ(TodayIds(), first);
        EXPECT_EQ(engine::Preferences::GetInt("ThrowCount"), 7);
    }
    NewDay(2026, 3, 6);
    EXPECT_EQ(engine::Preferences::GetInt("ThrowCount"), 0);
    for (const std::string& id : TodayIds())
        if (id != "1") { EXPECT_EQ(first.count(id), 0u) << id; }
}

TEST_F(MissionsTest, CounterEventsStoreOnceAndStartANewDayFromTheIncrement) {
    engine::LogCapture log;
    // A second boot-scene reader reloads too but never adds a second listener.
    engine::Object::Create("MissonDataXML")->AddComponent<MissonDataXML>();
    Frames(2);
    RaiseMissionCounter(MissionCounter::ThrowCount, 4);
    EventCenter::instance->DispatchTrigger(kMissionCounterEvent, 5, 9);  // a number no counter has
    EXPECT_EQ(engine::Preferences::GetInt("ThrowCount"), 4);
    EXPECT_EQ(log.Count("当前存入缓存的数据"), 1);

    SetDay(2026, 3, 6);
    RaiseMissionCounter(MissionCounter::ThrowCount, engine::Preferences::GetInt("ThrowCount") + 1);
    EXPECT_EQ(engine::Preferences::GetInt("ThrowCount"), 1);

    engine::Object::Destroy(MissonDataXML::Instance.Get());
    Frames(1);
    RaiseMissionCounter(MissionCounter::ThrowCount, 9);
    EXPECT_EQ(engine::Preferences::GetInt("ThrowCount"), 1);
}

// A raise lands under the counter's preference key and in the daily mission of its number. Both

// A running total raised on a new day counts from its increment, but the survival wins are
// raised as the day's own best, so yesterday's count must not be taken off them.
TEST_F(MissionsTest, ANewDaysFirstRaiseTakesYesterdayOffTotalsButNotOffSurvivalWins) {
    const struct {
        MissionCounter counter;
        int yesterday, raised, stored;
    } cases[] = {
        {MissionCounter::ThrowCount, 4, 5, 1},
        {MissionCounter::ThrowCount, 6, 2, 0},
        {MissionCounter::ChickenModeWinCount, 2, 1, 1},
        {MissionCounter::ChickenModeWinCount, 1, 3, 3},
    };
    unsigned day = 6;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(MissionCounterKey(c.counter)) + " " + std::to_string(c.raised));
        RaiseMissionCounter(c.counter, c.yesterday);
        ASSERT_EQ(engine::Preferences::GetInt(MissionCounterKey(c.counter)), c.yesterday);
        SetDay(2026, 3, day++);
        RaiseMissionCounter(c.counter, c.raised);
        EXPECT_EQ(engine::Preferences::GetInt(MissionCounterKey(c.counter)), c.stored);
    }
}
// are what saved preferences and Misson.xml already hold, so they are spelled out here.
TEST_F(MissionsTest, ATypedRaiseReachesTheCounterItNames) {
    const struct {
        MissionCounter counter;
        int number;
        const char* key;
    } cases[] = {{MissionCounter::MostGold, 4, "MostGold"},
                 {MissionCounter::ChickenModeWinCount, 2, "ChickenModeWinCount"},
                 {MissionCounter::BuyCapsuleStationCount, 15, "BuyCapsulestationCount"},
                 {MissionCounter::OwnedCandyCount, 19, "OwnedCandyCount"}};
    int total = 10;
    for (const auto& c : cases) {
        RaiseMissionCounter(c.counter, ++total);
        EXPECT_EQ(engine::Preferences::GetInt(c.key), total) << c.key;
    }
    MissonDataXML::ResetMissonDoneList();
    total = 10;
    for (const auto& c : cases) EXPECT_EQ(MissonDataXML::missonDailyDone[c.number], ++total) << c.key;
}

TEST_F(MissionsTest, AchievementTiersAdvanceAndEveryTierOneComesBackOncePerTier) {
    StatisticalDataManager::InitManager();
    StatisticalDataManager::instance->SetData("firstbloodcount", "1001");
    // A first start with the measure already past the every-tier achievement's target.
    engine::Files::Remove(MissonDataXML::savePath);
    MissonDataXML::Instance->ReloadData();
    Frames(2);
    ASSERT_TRUE(MissonDataXML::achivementMissList.Has("22"));
    EXPECT_EQ(MissonDataXML::achivementMissList.Find("22")->btnStatus, 1);
    MissonItemData every = *MissonDataXML::achivementMissList.Find("22");
    every.btnStatus = 3;
    MissonDataXML::ChangeXMLData(every);
    MissonDataXML::Instance->RefreshData();
    EXPECT_EQ(MissonDataXML::achivementMissList.Find("22")->btnStatus, 3) << "re-armed within the same tier";

    for (const auto& m : std::vector<MissonItemData>(MissonDataXML::achivementMissList.items)) {
        MissonItemData claimed = m;
        claimed.btnStatus = 3;
        MissonDataXML::ChangeXMLData(claimed);
    }
    MissonDataXML::Instance->RefreshData();
    Frames(2);
    EXPECT_EQ(GameData::achiveMissonWi, 2);
    EXPECT_EQ(engine::Preferences::GetInt("AchiveWi"), 2);
    EXPECT_TRUE(MissonDataXML::achivementMissList.Has("4"));
    EXPECT_FALSE(MissonDataXML::achivementMissList.Has("3"));
    EXPECT_EQ(MissonDataXML::achivementMissList.Find("22")->btnStatus, 1) << "a new tier re-arms it";
}

TEST_F(MissionsTest, BrokenTablesStopTheirReloadsAndKeepTheLastGoodCopy) {
    engine::LogCapture log;
    // No achievement at all: the build would reload for ever.
    engine::Files::WriteAtomic(MissonDataXML::savePath,
                               "<Missons><Misson id=\"1\" style=\"1\" mode=\"0\" type=\"1\" wi=\"1\" path=\"\" desc=\"a\" "
                               "count=\"3\" awards=\"1002,5\" /></Missons>");
    testutil::TempDir data;
    engine::Files::WriteAtomic(data.File("Misson.xml"), engine::Files::ReadText(MissonDataXML::savePath).value());
    engine::Files::SetDataDir(data.path());
    MissonDataXML::Instance->RefreshData();
    Frames(10);
    EXPECT_TRUE(log.Contains("reloads; the table breaks its rules"));
    EXPECT_EQ(XmlLoader::PendingReads(), 0);

    const std::string before = Copy();
    engine::Files::WriteAtomic(MissonDataXML::savePath, before.substr(0, before.size() / 2) + "<Misson id=\"x\"");
    EXPECT_FALSE(MissonDataXML::Instance->GetMsiionXMLList());
}

// A device copy grown past what a table holds (a row repeated by a faulty tool) is taken as a
// copy that does not read: set aside with its line, and the missions start from the table.
TEST_F(MissionsTest, ACopyWithMoreRowsThanATableHoldsIsSetAside) {
    std::string copy = Copy();
    const size_t row = copy.find("<Misson ");
    ASSERT_NE(row, std::string::npos);
    const std::string one = copy.substr(row, copy.find("/>", row) + 2 - row);
    std::string rows;
    for (int i = 0; i < XmlLoader::kMaxElements; ++i) rows += one;
    copy.insert(row, rows);
    ASSERT_TRUE(engine::Files::WriteAtomic(MissonDataXML::savePath, copy));

    engine::LogCapture log;
    MissonDataXML::Instance->ReloadData();
    Frames(3);
    EXPECT_TRUE(log.Contains("(the device copy cannot be read; kept aside, missions start afresh)"));
    EXPECT_EQ(engine::Files::ReadText(MissonDataXML::savePath + ".corrupt-1"), copy);
    EXPECT_LT(Copy().size(), copy.size() / 100);
    EXPECT_EQ(MissonDataXML::todayDailyMissList.size(), 4u);
}

// A mission with a target below 0 would be claimable before anything was done (the ad box's
// 10 candy without an ad), one with an award below 0 would take gold at its claim. Whether the
// packaged table or the device copy holds it, the row is refused with its line and left out;
// the other missions stay, and nothing is claimable on a fresh day.
TEST_F(MissionsTest, AMissionWithANegativeTargetOrAwardIsRefusedWithALine) {
    const struct {
        const char* what;
        bool inCopy;  ///< the device copy holds the damage, else the packaged table on a fresh save
        const char* from;  ///< regex, replaced once
        const char* to;  ///< in the copy, "$1 " and the damage
        const char* id;  ///< the daily mission refused
        const char* line;
    } cases[] = {
        {"the ad box's target below 0 in the table", false, "count=\"3\" awards=\"1002,5;", "count=\"-3\" awards=\"1002,5;", "1",
         "Misson.xml: mission 1 of style 1 refused (negative count -3 in row 1"},
        {"an award below 0 in the table", false, "awards=\"1001,200\"", "awards=\"1001,-200\"", "2",
         "Misson.xml: mission 2 of style 1 refused (negative amount -200 in awards \"1001,-200\" in row 2"},
        {"the ad box's target below 0 in the copy", true, "(<Misson id=\"1\" style=\"1\"[^>]*) count=\"3\"", "$1 count=\"-3\"", "1",
         "mission 1 of style 1 refused (negative count -3 in row "},
        {"an award below 0 in the copy", true, "(<Misson id=\"2\" style=\"1\"[^>]*) awards=\"1001,200\"",
         "$1 awards=\"1001,-200\"", "2", "mission 2 of style 1 refused (negative amount -200 in awards \"1001,-200\" in row "},
    };
    const std::string table = engine::Files::ReadText(engine::Files::Join(testutil::SourceDataDir(), "Misson.xml")).value();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto damage = [&](const std::string& text) {
            const std::string after = std::regex_replace(text, std::regex(c.from), c.to, std::regex_constants::format_first_only);
            EXPECT_NE(after, text) << "the damage did not apply";
            return after;
        };
        testutil::TempDir data;
        engine::Files::WriteAtomic(data.File("Misson.xml"), c.inCopy ? table : damage(table));
        engine::Files::SetDataDir(data.path());
        engine::Files::Remove(MissonDataXML::savePath);
        engine::LogCapture log;
        MissonDataXML::Instance->ReloadData();
        Frames(3);
        if (c.inCopy) {
            ASSERT_TRUE(engine::Files::WriteAtomic(MissonDataXML::savePath, damage(Copy())));
            MissonDataXML::Instance->RefreshData();
            EXPECT_TRUE(log.Contains(MissonDataXML::savePath + ": " + c.line)) << c.line;
        } else {
            EXPECT_TRUE(log.Contains(engine::Files::Join(data.path(), c.line))) << c.line;
        }
        EXPECT_EQ(log.Count("Exception"), 0);
        EXPECT_FALSE(MissonDataXML::todayDailyMissList.Has(c.id));
        EXPECT_FALSE(MissonDataXML::remainDailyMissList.Has(c.id));
        EXPECT_EQ(Copy().find(c.inCopy ? c.to + 3 : c.to), std::string::npos) << "the copy no longer holds it";
        EXPECT_GE(MissonDataXML::todayDailyMissList.size(), 3u) << "the other missions stay";
        EXPECT_EQ(MissonDataXML::achivementMissList.size(), 3u);
        for (const MissonItemData& m : MissonDataXML::todayDailyMissList.items) EXPECT_NE(m.btnStatus, 1) << m.id;
    }
}

/// The lobby's panel on a canvas, with the hub and the ad bridge of host back-end 3.
class MissionPanelTest : public MissionsTest {
protected:
    void SetUp() override {
        MissionsTest::SetUp();
        auto scripted = std::make_unique<ScriptedHost>();
        host = scripted.get();
        HostApplication::Install(std::move(scripted));
        engine::Object::Create(host::kAdObject)->AddComponent<OpenADController>();
        GameData::whichAdplatform = 3;
        canvas = engine::ui::CreateCanvas("Canvas", 0);
        shop = engine::Object::Create("ShopManager")->AddComponent<ShopManager>();
        BuildLobbyMissions(*canvas, *shop);
    }
    void TearDown() override {
        HostApplication::Install(nullptr);
        MissionsTest::TearDown();
    }
    void Open() {
        shop->visibleMissonView();
        Frames(6);
    }
    MissonItem* Row(const std::string& id) {
        engine::Transform& rows = MissonMainView::Instance->container->object().transform();
        for (int i = 0; i < rows.childCount(); ++i)
            if (auto* row = rows.GetChild(i)->object().GetComponent<MissonItem>(); row && row->misdata.id == id) return row;
        return nullptr;
    }
    ScriptedHost* host = nullptr;
    engine::Object* canvas = nullptr;
    ShopManager* shop = nullptr;
};

TEST_F(MissionPanelTest, MatchCountersMakeADailyMissionClaimableAndTheClaimPaysAndPersists) {
    const MissonItemData target = MissonDataXML::todayDailyMissList.items[1];
    // A match feeds the counter through the event, before the panel ever opened.
    const std::optional<MissionCounter> counter = MissionCounterOf(target.IdValue());
    ASSERT_TRUE(counter) << target.id;
    RaiseMissionCounter(*counter, target.count + 2);
    Open();
    const int rowCount = static_cast<int>(MissonDataXML::todayDailyMissList.size());
    EXPECT_FLOAT_EQ(MissonMainView::Instance->container->sizeDelta().y, 220.0f * rowCount);
    MissonItem* row = Row(target.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->misdata.btnStatus, 1);
    EXPECT_EQ(row->prodess->text(), std::to_string(target.count) + "/" + std::to_string(target.count));

    const char* key = target.awardType == 1 ? "Gold" : target.awardType == 2 ? "Candy" : "MyStrength";
    const int before = engine::Preferences::GetInt(key);
    row->Button()->Press();
    EXPECT_EQ(engine::Preferences::GetInt(key), before + std::stoi(target.awardNum));
    EXPECT_EQ(row->ButtonText()->text(), "已领取");
    EXPECT_FALSE(row->Button()->interactable());
    row->Button()->Press();
    EXPECT_EQ(engine::Preferences::GetInt(key), before + std::stoi(target.awardNum));

    // Leaving the lobby right after the claim loses nothing: the copy holds the claim.
    engine::Object::Destroy(canvas);
    Frames(1);
    MissonDataXML::Instance->RefreshData();
    EXPECT_EQ(MissonDataXML::todayDailyMissList.Find(target.id)->btnStatus, 3);
}

TEST_F(MissionPanelTest, AdBoxAdvancesOnlyOnItsOwnAdsThroughTheHost) {
    Open();
    ASSERT_NE(Row("1"), nullptr);
    EXPECT_TRUE(Row("1")->Button()->interactable());
    Row("1")->Button()->Press();
    Frames(3);
    EXPECT_EQ(MissonDataXML::todayDailyMissList.Find("1")->curCount, 1);
    // A reward with no ad-box request waiting advances nothing.
    MissonMainView::Instance->DoChangeSetedItem();
    EXPECT_EQ(MissonDataXML::todayDailyMissList.Find("1")->curCount, 1);

    for (int ad = 1; ad < 3; ++ad) {
        Row("1")->Button()->Press();
        Frames(3);
    }
    EXPECT_EQ(host->CallCount(host::kRewardedAd), 3);
    EXPECT_EQ(MissonDataXML::todayDailyMissList.Find("1")->curCount, 3);
    EXPECT_EQ(Row("1")->misdata.btnStatus, 1);

    const int candy = engine::Preferences::GetInt("Candy");
    Row("1")->Button()->Press();
    const int paid = engine::Preferences::GetInt("Candy") - candy;
    EXPECT_TRUE(paid == 5 || paid == 10 || paid == 20) << paid;
    engine::Object* box = MissonMainView::Instance->confirmPanel.Get();
    EXPECT_TRUE(box->activeSelf());
    EXPECT_EQ(box->transform().Find("CandyNumTxt")->object().GetComponent<engine::ui::Text>()->text(),
              std::to_string(paid));
}

// The rows show pictures of their own: the mission icon, the reward's coin or candy, the ad
// box by its state; a claim bursts the reward's pictures from the button, which then go.
TEST_F(MissionPanelTest, RowsShowPaintedPicturesAndAClaimBurstsTheRewardsPictures) {
    const auto texture = [](const char* path) {
        auto sprite = engine::Assets::Load<engine::Sprite>(path);
        return sprite ? sprite->texture : nullptr;
    };
    Open();
    ASSERT_NE(texture(names::kMissonIconSprite), nullptr);
    for (const MissonItemData& data : MissonDataXML::todayDailyMissList.items) {
        SCOPED_TRACE(data.id);
        MissonItem* row = Row(data.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->img->sprite().texture, texture(names::kMissonIconSprite));
        const char* award = data.IsAdBox() ? names::kAdBoxLockedSprite
                            : data.awardType == 2 ? MissonItem::kCandyIcon
                                                  : MissonItem::kGoldIcon;
        EXPECT_NE(texture(award), nullptr) << award;
        EXPECT_EQ(row->awardImg->sprite().texture, texture(award)) << award;
        EXPECT_EQ(row->btn->sprite().texture, texture(names::kMissonClaimButtonSprite));
    }

    // The progress bar fills from its left edge to the share done.
    {
        MissonItem* row = Row(MissonDataXML::todayDailyMissList.items[1].id);
        ASSERT_NE(row, nullptr);
        MissonItemData data = row->misdata;
        data.count = 4;
        data.curCount = 1;
        row->showItemUI(data);
        engine::ui::Canvas::UpdateLayout();
        auto* fill = row->slider->fillRect.Get();
        ASSERT_NE(fill, nullptr);
        const float bar = row->slider->object().GetComponent<engine::ui::RectTransform>()->rect().width;
        EXPECT_NEAR(fill->rect().width, bar / 4.0f, 0.5f);
        const auto barCorners = row->slider->object().GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
        EXPECT_NEAR(fill->GetWorldCorners()[0].x, barCorners[0].x, 0.5f) << "from the bar's left edge";
    }

    struct Case {
        int awardType;
        const char* picture;
    };
    const Case cases[] = {{1, MissonItem::kGoldIcon}, {2, MissonItem::kCandyIcon}, {3, MissonItem::kStrengthIcon}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        MissonItem* row = Row(MissonDataXML::todayDailyMissList.items[1].id);
        ASSERT_NE(row, nullptr);
        MissonItemData data = row->misdata;
        data.awardType = c.awardType;
        data.btnStatus = 1;
        row->showItemUI(data);
        row->Button()->Press();
        engine::Transform* burst = row->btn->object().transform().Find("ClaimBurst");
        ASSERT_NE(burst, nullptr);
        ASSERT_EQ(burst->childCount(), ClaimBurst::kPieces);
        for (engine::Transform* piece : burst->children())
            EXPECT_EQ(piece->object().GetComponent<engine::ui::Image>()->sprite().texture, texture(c.picture));
        Frames(static_cast<int>(ClaimBurst::kSeconds * 60.0f) + 2);
        EXPECT_EQ(row->btn->object().transform().Find("ClaimBurst"), nullptr) << "the burst goes when done";
    }
}

// A claim whose payment cannot be written is not marked either. With the preferences a few bytes
// under the size limit in their compact form, the reward and its owed note would pass it: the
// write is refused. As the game saves (on the writer), the mark waits behind the refused write
// and the quit gives both up, so the next start finds the balance as it was and the mission still
// claimable, where the mark used to land alone and the reward was lost for good.
class MissionClaimNearTheSizeLimit : public MissionPanelTest, public testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        engine::Files::StopWriter();
        MissionPanelTest::TearDown();
    }
    /// Pads the preferences so that their file, written compact, holds `size` bytes.
    static void PadPreferencesTo(long long size) {
        engine::Preferences::SetString("Padding", "");
        const auto base = static_cast<long long>(
            nlohmann::json::parse(engine::Files::ReadText(PrefsPath()).value_or("{}")).dump().size() + 1);
        engine::Preferences::SetString("Padding", std::string(static_cast<size_t>(size - base), 'x'));
    }
    static std::string PrefsPath() { return engine::Files::Join(engine::Files::WritableDir(), "prefs.json"); }
};

TEST_P(MissionClaimNearTheSizeLimit, AClaimWhoseWriteIsRefusedIsNotMarked) {
    const MissonItemData target = MissonDataXML::todayDailyMissList.items[1];
    RaiseMissionCounter(*MissionCounterOf(target.IdValue()), target.count);
    Open();
    MissonItem* row = Row(target.id);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->misdata.btnStatus, 1);
    const char* key = target.awardType == 1 ? "Gold" : target.awardType == 2 ? "Candy" : "MyStrength";
    const int before = engine::Preferences::GetInt(key);
    PadPreferencesTo(engine::Files::kMaxFileBytes - GetParam());
    ASSERT_EQ(engine::Files::ReadText(PrefsPath()).value_or("").size(),
              static_cast<size_t>(engine::Files::kMaxFileBytes - GetParam()));

    engine::Files::StartWriter();
    row->Button()->Press();
    EXPECT_EQ(engine::Preferences::GetInt(key), before + std::stoi(target.awardNum)) << "memory holds the claim";
    EXPECT_FALSE(engine::Files::DrainWrites()) << "the refused write passed for saved";
    engine::Files::StopWriter();

    // The next start.
    engine::Preferences::Unload();
    EXPECT_EQ(engine::Preferences::GetInt(key), before);
    EXPECT_FALSE(engine::Preferences::HasKey("MissionClaimsOwed"));
    MissonDataXML::Instance->ReloadData();
    Frames(2);
    const MissonItemData* listed = MissonDataXML::todayDailyMissList.Find(target.id);
    ASSERT_NE(listed, nullptr);
    EXPECT_EQ(listed->btnStatus, 1) << "marked claimed, never paid";
}

INSTANTIATE_TEST_SUITE_P(BytesUnderTheLimit, MissionClaimNearTheSizeLimit, testing::Values(3, 20));

}  // namespace
