#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "core/XmlLoader.h"

#include "TestWorld.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiObjects.h"
#include "host/RewardSlots.h"
#include "records/BagXMLloadManager.h"
#include "lobby/ShopManager.h"
#include "records/ShopXMLloadManager.h"
#include "rewards/LoadSevenDays.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/SevenDaysController.h"
#include "rewards/SevenDaysTimerLog.h"
#include "scenes/LobbySignIn.h"

namespace {

using engine::Preferences;
using tumble::LoadSevenDays;
using tumble::SevenDaysController;
using tumble::SevenDaysTimerLog;

constexpr int64_t kDayMillis = 86'400'000;
/// 2026-03-02 10:00 at UTC+8.
constexpr int64_t kFirstMorning = 1772416800000;
constexpr int32_t kOffset = 8 * 3600;

/// The lobby with its sign-in, visited on a given day after the first start. The tables (the
/// packaged sign-in table and catalogue, the bag) are read once and outlive the visits.
class SignIn : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::WallClock::SetSource([this] { return engine::WallTime{now, kOffset}; });
        engine::Object* readers = engine::Object::Create("Readers");
        readers->AddComponent<LoadSevenDays>();
        readers->AddComponent<tumble::ShopXMLloadManager>();
        bag = engine::Object::Create("Bag")->AddComponent<tumble::BagXMLloadManager>();
        Frames(3);
        ASSERT_EQ(LoadSevenDays::SevenDaysList.size(), 28u);
    }

    /// A lobby start on day `day` (hours into that day), with the day reset's renewal when the
    /// calendar day changed. Opens the panel.
    void Visit(int day, int hours = 0) {
        now = kFirstMorning + day * kDayMillis + int64_t{hours} * 3'600'000;
        if (day != lastDay) Preferences::SetInt("TodayIsSign", 0);
        lastDay = day;
        for (const char* name : {"LobbyStart", "Canvas", "ShopManager", "SevenDaysTimerLog"})
            if (engine::Object* o = engine::Object::Find(name)) engine::Object::Destroy(o);
        Frames(1);
        engine::Object::Create("LobbyStart")->AddComponent<tumble::LobbyStartOrder>();
        engine::Object* canvas = engine::ui::CreateCanvas("Canvas", 0);
        hub = engine::Object::Create("ShopManager")->AddComponent<tumble::ShopManager>();
        tumble::BuildLobbySignIn(*canvas, *hub);
        Frames(2);
        hub->OpenSevenDaysPanel();
        Frames(1);
        ASSERT_NE(SevenDaysController::Instance.Get(), nullptr);
    }
    SevenDaysTimerLog& Log() { return *SevenDaysTimerLog::Instance.Get(); }
    SevenDaysController& Panel() { return *SevenDaysController::Instance.Get(); }
    bool ButtonsShown() {
        engine::ui::Button* plain = Panel().NormalButton.Get();
        engine::ui::Button* doubled = Panel().DoubleADButton.Get();
        return plain->object().activeSelf() && plain->interactable() && doubled->object().activeSelf() &&
               doubled->interactable();
    }

    int64_t now = kFirstMorning;
    int lastDay = 0;
    tumble::ShopManager* hub = nullptr;
    tumble::BagXMLloadManager* bag = nullptr;
};

// The packaged four weeks: every reward a catalogue item.
TEST_F(SignIn, PackagedWeeksNameCatalogueItems) {
    for (const auto& day : LoadSevenDays::SevenDaysList) {
        EXPECT_NE(SevenDaysController::GetAwardItemInfo(day.itemId1), nullptr) << day.sevendaysID;
        if (day.itemId2 > 0) {
            EXPECT_NE(SevenDaysController::GetAwardItemInfo(day.itemId2), nullptr) << day.sevendaysID;
        }
    }
}

// Visits along the calendar: the week rows, today's place, the log and whether today can be
// claimed. A claim pays the first reward of the day once.
TEST_F(SignIn, DailyCycleAcrossDaysWeeksAndABackwardDate) {
    struct Step {
        int day;
        bool claim;
        int firstRow;  ///< index in the table of the week's first row
        int index;
        bool open;     ///< today not yet claimed when the lobby starts
        const char* logAfter;
    };
    const std::vector<Step> steps = {
        {0, true, 0, 0, true, "1;0;0;0;0;0;0"},     // first start
        {0, false, 0, 0, false, "1;0;0;0;0;0;0"},   // the same day again: claimed
        {1, false, 0, 1, true, "1;0;0;0;0;0;0"},
        {2, true, 0, 2, true, "1;0;1;0;0;0;0"},
        {7, false, 7, 0, true, "0;0;0;0;0;0;0"},    // the eighth day opens week 2 on its first day
        {9, true, 7, 2, true, "0;0;1;0;0;0;0"},
        {16, true, 14, 2, true, "0;0;1;0;0;0;0"},   // week 3 first seen on its third day
        {17, false, 14, 3, true, "0;0;1;0;0;0;0"},
        {30, false, 14, 2, true, "0;0;0;0;0;0;0"},  // from the fifth week on week 3 repeats
        {-1, false, 14, 2, true, "0;0;0;0;0;0;0"},  // clock set before the first start: no time passes
        {30, true, 14, 2, true, "0;0;1;0;0;0;0"},   // back to the present: same week, log kept
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("day " + std::to_string(s.day));
        Visit(s.day);
        EXPECT_EQ(Preferences::GetString("FirstLoginDay"), "2026-03-02");
        ASSERT_EQ(Log().nowSevenDaysList.size(), 7u);
        EXPECT_EQ(Log().nowSevenDaysList[0].sevendaysID, LoadSevenDays::SevenDaysList[s.firstRow].sevendaysID);
        EXPECT_EQ(Log().NowToDaysOfWeek, s.index);
        EXPECT_EQ(Panel().today, s.index);
        EXPECT_EQ(Log().IsShowSevenDaysPanel, s.open);
        EXPECT_EQ(ButtonsShown(), s.open);
        if (s.claim) {
            Panel().NormalButtonClick();
            EXPECT_FALSE(ButtonsShown());
            EXPECT_EQ(Preferences::GetInt("TodayIsSign"), 1);
        }
        EXPECT_EQ(Preferences::GetString("SevenDaysLog"), s.logAfter);
    }
}

// Day 1 of week 1 pays a gold pack of 100 (ItemId 31). Only the ad's receiver doubles it; a day
// pays once however its claims arrive.
TEST_F(SignIn, DoubledOnlyInTheAdReceiverAndOncePerDay) {
    struct Case {
        const char* name;
        std::vector<std::string> actions;
        int gold;
    };
    const std::vector<Case> cases = {
        {"plain", {"plain"}, 100},
        {"ad paid", {"ad"}, 200},
        {"ad never answered, then plain", {"request", "plain"}, 100},
        {"plain, then a late ad answer", {"plain", "ad"}, 100},
        {"ad paid twice", {"ad", "ad"}, 200},
        {"two plain taps", {"plain", "plain"}, 100},
    };
    // The mediation back-end is not in this build: a request marks the claim and shows nothing.
    tumble::GameData::whichAdplatform = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Preferences::DeleteAll();
        Preferences::SetInt("Gold", 0);
        lastDay = -1;
        Visit(0);
        for (const std::string& a : c.actions) {
            if (a == "plain") Panel().NormalButtonClick();
            if (a == "request") Panel().DoubleAdButtonClick();
            if (a == "ad") {
                EXPECT_TRUE(tumble::RewardSlots::Pay(SevenDaysController::kDoubleSlot));
            }
        }
        EXPECT_EQ(Preferences::GetInt("Gold"), c.gold);
        EXPECT_FALSE(Panel().isDouble);
        EXPECT_EQ(Preferences::GetString("SevenDaysLog"), "1;0;0;0;0;0;0");
    }
}

// Week 1's seventh day is a ball: a doubled claim adds it to the bag once.
TEST_F(SignIn, DoubledBallIsAddedOnce) {
    Visit(0);
    Visit(6);
    ASSERT_NE(Panel().M_shopItem, nullptr);
    ASSERT_EQ(Panel().M_shopItem->type, 1);
    const int ball = Panel().M_shopItem->ItemId;
    ASSERT_FALSE(tumble::BagXMLloadManager::GetBagItem(ball));
    const size_t before = tumble::BagXMLloadManager::BagItemList.size();
    EXPECT_TRUE(tumble::RewardSlots::Pay(SevenDaysController::kDoubleSlot));
    EXPECT_TRUE(tumble::BagXMLloadManager::GetBagItem(ball));
    EXPECT_EQ(tumble::BagXMLloadManager::BagItemList.size(), before + 1);
}

// A first day more than a day ahead (a start with the clock set far ahead once) is taken as
// today, with a line, so the weeks move on from the real calendar.
TEST_F(SignIn, AFirstDayFarAheadIsTakenAsToday) {
    Visit(0);
    Preferences::SetString("FirstLoginDay", "2027-03-02");
    engine::LogCapture log;
    Visit(3);
    EXPECT_TRUE(log.Contains("more than a day after today"));
    EXPECT_EQ(Preferences::GetString("FirstLoginDay"), "2026-03-05");
    EXPECT_EQ(Log().NowToDaysOfWeek, 0);
    Visit(4);
    EXPECT_EQ(Log().NowToDaysOfWeek, 1) << "the next real day is the next sign-in day";
}

// A damaged save or table: the log and the first day fall back, a bad row ends the table.
TEST_F(SignIn, BrokenLogDateAndTableFallBack) {
    Visit(0);
    Preferences::SetString("SevenDaysLog", "1;1;x");
    Preferences::SetString("FirstLoginDay", "yesterday");
    Visit(3);
    EXPECT_EQ(Preferences::GetString("SevenDaysLog"), "0;0;0;0;0;0;0");
    EXPECT_EQ(Preferences::GetString("FirstLoginDay"), "2026-03-05");
    EXPECT_EQ(Log().NowToDaysOfWeek, 0);
    EXPECT_TRUE(ButtonsShown());

    auto* reader = engine::Object::Create("Reader")->AddComponent<LoadSevenDays>();
    EXPECT_FALSE(tumble::XmlLoader::ParseAndDeliver(
        "<R><D DaysId='1' ItemId1='31' ItemId2='0'/><D DaysId='2' ItemId1='x' ItemId2='0'/>"
        "<D DaysId='3' ItemId1='31' ItemId2='0'/></R>",
        [reader](pugi::xml_document& doc) { reader->AnalyzingXML(doc); }, "t.xml"));
    ASSERT_EQ(LoadSevenDays::SevenDaysList.size(), 1u);
    EXPECT_EQ(LoadSevenDays::SevenDaysList[0].itemId1, 31);
}

}  // namespace
