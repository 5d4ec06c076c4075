/*
 * Checks the lobby's strength meter, its tooltip and the purchase panel against a clock that
 * stands still. Each test stores the player's state before loading the menu, because the lobby's
 * start steps work from it during the frames that follow. Lookups go by full path and find shown
 * objects only, so a null result serves as the test for hidden.
 */
#include <string>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "lobby/TimerController.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "rewards/LobbyStartOrder.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

class LobbyStrengthScene : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
        // 2024-03-05 12:00 at UTC+8.
        now_ = engine::WallTime{1709611200000LL, 8 * 3600};
        // The source reads the fixture's member at each call, so time stays at noon unless a test
        // changes that member.
        engine::WallClock::SetSource([this] { return now_; });
    }
    static Object* At(const std::string& path) { return Object::Find(std::string(names::kCanvas) + "/" + path); }
    static std::string TextAt(const std::string& path) {
        Object* o = At(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    /// Only shown objects are found by path.
    static bool Shown(const std::string& path) { return At(path) != nullptr; }
    static void Press(const std::string& path) {
        Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::ui::Button>()->Press();
    }
    // The single point of reference for time: the clock returns it, and the first test derives the
    // last pause from it.
    engine::WallTime now_;
};

// A returning player on a new day, half an hour after the last pause: the lobby renews the
// day's purchases, fills the meter for the time away and sells a bar of strength.
TEST_F(LobbyStrengthScene, TheLobbyMeterFillsForTheTimeAwayAndSellsStrength) {
    engine::Preferences::SetInt("playerFristGame", 1);
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::Preferences::SetInt("MyStrength", 5);
    engine::Preferences::SetInt("Gold", 500);
    // Ten is the day's whole allowance, so the panel can show "0/10" later only if the new day
    // cleared the count.
    engine::Preferences::SetInt("BuyStrengthTimes", 10);
    // One day before the fixture's date, which is what makes the lobby treat this start as a new
    // day.
    engine::Preferences::SetString("CountDownTime", "2024-03-04");
    // Copying the current time keeps the UTC offset, so only the instant moves: 1800 * 1000 ms is
    // 30 minutes, giving 11:30 on the same day.
    engine::WallTime paused = now_;
    paused.unixMillis -= 1800 * 1000;
    engine::Preferences::SetString("LastTime", tumble::TimerController::DateToText(paused));

    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    const auto& ran = tumble::LobbyStartOrder::Instance->ranSteps();
    // These two checks ask only whether each step ran, not in which order; the purchase count read
    // further down depends on the order.
    EXPECT_NE(std::find(ran.begin(), ran.end(), tumble::LobbyStartStep::DayReset), ran.end());
    EXPECT_NE(std::find(ran.begin(), ran.end(), tumble::LobbyStartStep::StrengthAndGold), ran.end());
    EXPECT_EQ(engine::Preferences::GetString("CountDownTime"), "2024-03-05");
    // Thirty minutes at one point per five minutes gives 6 points, and 5 + 6 = 11.
    EXPECT_EQ(engine::Preferences::GetInt("MyStrength"), 11);
    EXPECT_EQ(TextAt(std::string(names::kStrengthMeter) + "/Num"), "11");
    ASSERT_NE(tumble::TimerController::_Instance(), nullptr);
    EXPECT_GT(tumble::TimerController::StrengthTime, 0) << "the lobby's regeneration runs";

    // Pressing the meter opens the tooltip and pressing the tooltip closes it, both without a
    // frame in between.
    Press(std::string(names::kStrengthMeter));
    EXPECT_TRUE(Shown(names::kStrengthTips));
    // The text reads one point per five minutes, the same rate that the 11 above rests on.
    EXPECT_EQ(TextAt(std::string(names::kStrengthTips) + "/Rate"), "1点/5分");
    Press(std::string(names::kStrengthTips));
    EXPECT_FALSE(Shown(names::kStrengthTips));

    Press(std::string(names::kStrengthMeter) + "/" + names::kStrengthAddButton);
    Frames(1);
    const std::string panel = names::kBuyStrengthPanel;
    ASSERT_TRUE(Shown(panel));
    EXPECT_EQ(TextAt(panel + "/Times"), "0/10") << "the day reset ran before the panel read the count";
    EXPECT_EQ(TextAt(panel + "/StrengthNum"), "20");
    const int price = std::stoi(TextAt(panel + "/GoldNum"));
    Press(panel + "/" + names::kBuyStrengthButton);
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 500 - price);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), std::to_string(500 - price));
    // Bought strength is added on top without a cap: 11 + 20 = 31, beyond the 20 at which the next
    // test expects a full meter.
    EXPECT_EQ(TextAt(std::string(names::kStrengthMeter) + "/Num"), "31");
    EXPECT_EQ(TextAt(panel + "/Times"), "1/10");
    Press(panel + "/" + names::kBuyStrengthClose);
    EXPECT_FALSE(Shown(panel));
}

// A full meter's tooltip still shows the regeneration rate, beside "已满" for the next point and
// for full.
TEST_F(LobbyStrengthScene, AFullMetersTooltipShowsTheRateAndFull) {
    engine::Preferences::SetInt("playerFristGame", 1);
    engine::Preferences::SetInt("MadelLevelId", 1);
    // At this level 20 points already count as full, so there is no next point to wait for and
    // both time fields show the word for full.
    engine::Preferences::SetInt("MyStrength", 20);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    Press(std::string(names::kStrengthMeter));
    const std::string tips = names::kStrengthTips;
    ASSERT_TRUE(Shown(tips));
    EXPECT_EQ(TextAt(tips + "/Rate"), "1点/5分");
    EXPECT_EQ(TextAt(tips + "/Next"), "已满");
    EXPECT_EQ(TextAt(tips + "/Full"), "已满");
}

}  // namespace
