/*
 * Drives the lobby's share panel and free-candy button through their real buttons against a
 * scripted host, then checks the stored candy, the number on screen and the calls the host
 * recorded. A run is built in a fixed order: clean world and statics, new host, scenes, host
 * services, then the case's preferences and scripted answer, and only then the menu. Frames must
 * run after a press for a delayed answer to arrive. The share reward has a further step, since it
 * is paid when the panel closes and not when the answer comes.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "host/HostContract.h"
#include "host/HostServices.h"
#include "host/ScriptedHost.h"
#include "lobby/ShopManager.h"
#include "records/RecordsForHost.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using engine::Preferences;
using namespace tumble;

/// The shipped menu inside the scripted host, with the host's services the program makes.
class LobbyShareScene : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        Fresh();
    }
    /// A new run: no ad request or host answer of an earlier case is left waiting.
    void Fresh() {
        engine::World::Reset();
        ClassStatics::ResetAll();
        auto scripted = std::make_unique<ScriptedHost>();
        // A borrowed pointer, taken before the move below hands ownership to HostApplication. It
        // must be renewed at every install, so tests read it only after this has run.
        host = scripted.get();
        HostApplication::Install(std::move(scripted));
        RegisterGameScenes();
        CreateHostServices(std::make_shared<tumble::RecordsForHost>());
    }
    void TearDown() override {
        HostApplication::Install(nullptr);
        TestWorld::TearDown();
    }
    void OpenMenu() {
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(3);
    }
    static Object* At(const std::string& path) { return Object::Find(std::string(names::kCanvas) + "/" + path); }
    static std::string Card(const std::string& child) {
        return std::string(host::kSharePanelObject) + "/" + names::kShareCard + "/" + child;
    }
    // A missing label yields a text no candy count can equal, so the comparison fails readably
    // instead of dereferencing null.
    static std::string CandyShown() {
        Object* o = At(std::string(names::kCandyBalance) + "/Num");
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on with its next
    // line.
    static void Press(const std::string& path) {
        Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::ui::Button>()->Press();
    }
    static bool PanelOpen() {
        Object* panel = ShopManager::Instance->MessengerSharkPanel.Get();
        return panel && panel->activeSelf();
    }
    // True only if all three widgets are found by path; the first one not found makes it false.
    static bool RewardTextsShown() {
        for (const char* name : {names::kShareRewardText, names::kShareRewardImage, names::kShareRewardNum})
            if (!At(Card(name))) return false;
        return true;
    }
    /// Opens the panel from the lobby, presses a share button, lets the answer arrive, closes.
    void ShareOnce(const char* button) {
        Press(names::kShareButton);
        Press(Card(button));
        Frames(3);
        Press(Card(names::kShareCloseButton));
    }

    ScriptedHost* host = nullptr;
};

TEST_F(LobbyShareScene, TheDaysFirstSharePaysFiveCandiesOnceWhenThePanelCloses) {
    Preferences::SetInt("Candy", 2);
    OpenMenu();
    EXPECT_FALSE(PanelOpen());
    Press(names::kShareButton);
    ASSERT_TRUE(PanelOpen());
    EXPECT_TRUE(RewardTextsShown());

    Press(Card(names::kShareFriendButton));
    EXPECT_EQ(host->CallCount(host::kShareFriend), 1);
    EXPECT_EQ(host->analytics.back(), "event share_01 label=好友");
    Frames(3);
    // The answer marks the day as rewarded and hides the announcement at once, while the candy
    // still stands at 2.
    EXPECT_EQ(Preferences::GetInt("TodayShare"), 1);
    EXPECT_FALSE(RewardTextsShown());
    EXPECT_EQ(Preferences::GetInt("Candy"), 2) << "the reward waits for the panel to close";

    // A press while the reward waits only says the share went through.
    Press(Card(names::kShareTimelineButton));
    EXPECT_EQ(host->CallCount(host::kShareTimeline), 0);
    Object* tip = ShopManager::Instance->tipsPanel.Get();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(ShopManager::Instance->tipText->text(), "分享成功！");

    Press(Card(names::kShareCloseButton));
    EXPECT_FALSE(PanelOpen());
    // Closing the panel pays the waiting reward: 2 + 5 = 7.
    EXPECT_EQ(Preferences::GetInt("Candy"), 7);
    EXPECT_EQ(CandyShown(), "7");

    // The same day again: the announcement stays hidden and a share pays nothing.
    Press(names::kShareButton);
    EXPECT_FALSE(RewardTextsShown());
    ShareOnce(names::kShareTimelineButton);
    // The count runs from the host's creation, so 1 also confirms that the earlier press during
    // the wait never reached it.
    EXPECT_EQ(host->CallCount(host::kShareTimeline), 1);
    EXPECT_EQ(host->analytics.back(), "event share_01 label=朋友圈");
    EXPECT_EQ(Preferences::GetInt("Candy"), 7);
}

TEST_F(LobbyShareScene, OnlyAShareTheHostConfirmsOnADayNotYetRewardedPays) {
    using A = HostScript::Answer;
    // Candy starts at 0 in each case. The last two rows end with TodayShare still 0: a share that
    // is not confirmed does not use up the day's reward.
    const struct Case {
        const char* what;
        int todayShare;
        A answer;
        int candy;
        int todayShareAfter;
    } cases[] = {
        {"a new day's share", 0, A::Now, 5, 1},
        {"a share confirmed a few frames later", 0, A::AfterFrames, 5, 1},
        {"today's reward was paid in an earlier lobby", 1, A::Now, 0, 1},
        {"the host lacks the share", 0, A::Missing, 0, 0},
        {"the host never confirms", 0, A::Never, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Preferences::SetInt("Candy", 0);
        Preferences::SetInt("TodayShare", c.todayShare);
        // Two frames fit within the three that ShareOnce runs, so a delayed answer lands before
        // the panel closes.
        host->Script(host::kShareFriend, {.answer = c.answer, .frames = 2});
        OpenMenu();
        Press(names::kShareButton);
        EXPECT_EQ(RewardTextsShown(), c.todayShare == 0) << "the announcement as the panel opens";
        // Closing without a share must pay nothing; a payment here would show up in the candy
        // total below.
        Press(Card(names::kShareCloseButton));
        ShareOnce(names::kShareFriendButton);
        EXPECT_EQ(Preferences::GetInt("Candy"), c.candy);
        EXPECT_EQ(Preferences::GetInt("TodayShare"), c.todayShareAfter);
    }
}

TEST_F(LobbyShareScene, TheFreeCandyButtonPaysOneCandyWhenItsAdCloses) {
    using A = HostScript::Answer;
    // hostAds counts requests, not ads shown, so a host that cannot show ads still has 1. Settings
    // 1 and 0 never ask the host, yet 0 pays.
    const struct Case {
        const char* what;
        int setting;
        A answer;
        int candy;
        int hostAds;
    } cases[] = {
        {"the host shows the ad", 3, A::Now, 1, 1},
        {"the host closes it a second later", 3, A::AfterSeconds, 1, 1},
        {"the host never closes it", 3, A::Never, 0, 1},
        {"the host cannot show ads", 3, A::Missing, 0, 1},
        {"the answer comes twice", 3, A::Twice, 1, 1},
        {"the social network's back-end shows nothing", 1, A::Now, 0, 0},
        {"no back-end pays at once", 0, A::Now, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        // Set after Fresh, whose reset of the statics comes first, and before the menu opens.
        GameData::whichAdplatform = c.setting;
        Preferences::SetInt("Candy", 0);
        host->Script(host::kRewardedAd, {.answer = c.answer, .seconds = 1.0f});
        OpenMenu();
        Press(names::kFreeCandyButton);
        // Long enough for the ad that closes after one second, and for a second answer to pay
        // again if it wrongly could.
        Frames(120);
        EXPECT_EQ(Preferences::GetInt("Candy"), c.candy);
        EXPECT_EQ(CandyShown(), std::to_string(c.candy));
        // Fatal on a mismatch, because calls.back() below needs at least one recorded call; cases
        // expecting no request skip it.
        ASSERT_EQ(host->CallCount(host::kRewardedAd), c.hostAds);
        if (c.hostAds > 0) {
            EXPECT_EQ(host->calls.back().args, (HostArgs{ShopManager::kFreeCandySlot}));
        }
    }
}

}  // namespace
