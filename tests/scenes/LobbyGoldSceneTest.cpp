/*
 * Runs the menu scene headless to check both kinds of idle gold: the pot that grows while the
 * lobby is open and the offer for time spent away. The fixture fills the static gold tables and
 * registers the scenes, and each test then stores its preferences before loading the menu. From
 * there the tests press buttons by canvas path, step frames, and read back both the labels and the
 * saved balance.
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
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/ShopManager.h"
#include "rewards/GoldAwardController.h"
#include "records/LoadAllGoldXML.h"
#include "records/LoadPlayerLevelXML.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using engine::Preferences;
using namespace tumble;

constexpr float kFrame = 0.02f;

/// The shipped menu with the tables a boot would have read.
class LobbyGoldScene : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        RegisterGameScenes();
        // Medal level 1 yields 7 gold per pot step, which is where the 14 in the first test comes
        // from.
        LoadPlayerLevelXML::madelList = {{.madelid = 1, .goldNum = 7}};
        Preferences::SetInt("MadelLevelId", 1);
        LoadAllGoldXML::GoldData = AwardGoldData{.awadGold = 10, .awardTime = 60, .maxOfflineTime = 7200,
                                                 .minawardtime = 300, .doubleAward = 2.0f, .maxOnLineTime = 300};
        LoadAllGoldXML::loaded = true;
    }
    static Object* At(const std::string& path) { return Object::Find(std::string(names::kCanvas) + "/" + path); }
    static std::string TextAt(const std::string& path) {
        Object* o = At(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on.
    static void Press(const std::string& path) {
        Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::ui::Button>()->Press();
    }
};

TEST_F(LobbyGoldScene, ThePotKeepsGrowingAcrossASceneChangeAndTheLobbyButtonClaimsIt) {
    Preferences::SetInt("Gold", 5);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(1250, kFrame);  // 25 s in the lobby: two steps of 7
    const std::string pot = std::string(names::kOnlineGoldButton) + "/Num";
    EXPECT_EQ(TextAt(pot), "14");

    // The reload builds the labels anew, so the 14 has to come from the static GoldNum.
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(2, kFrame);
    EXPECT_EQ(GoldAwardController::GoldNum, 14);
    EXPECT_EQ(TextAt(pot), "14");

    Press(names::kOnlineGoldButton);
    EXPECT_EQ(TextAt(std::string(names::kOnlineGoldClaimPanel) + "/Amount"), "+14");
    Press(std::string(names::kOnlineGoldClaimPanel) + "/" + names::kOnlineGoldClaim);
    Frames(40, kFrame);
    // 5 stored at the start plus the 14 claimed.
    EXPECT_EQ(Preferences::GetInt("Gold"), 19);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "19");
    EXPECT_EQ(TextAt(pot), "0");
}

TEST_F(LobbyGoldScene, TheOfflineOfferShowsWhenTheLobbyHasSlidInAndItsClaimIsPaid) {
    const engine::WallTime now{1'800'000'000'000LL, 0};
    // The clock is frozen, so the time away stays exactly 605 s however many frames run.
    engine::WallClock::SetSource([now] { return now; });
    Preferences::SetString("LastTime", TimerController::DateToText({now.unixMillis - 605'000, 0}));
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(10, kFrame);
    Object* offer = ShopManager::Instance->officeTimeAwardPanel.Get();
    ASSERT_NE(offer, nullptr);
    EXPECT_FALSE(offer->activeSelf()) << "not before the slide-in ends";
    // 70 frames in all, 1.4 s after the load.
    Frames(60, kFrame);
    ASSERT_TRUE(offer->activeSelf());
    EXPECT_EQ(TextAt(std::string(names::kOfflineGoldPanel) + "/AwayLine/Time"), "10分5秒");
    Press(std::string(names::kOfflineGoldPanel) + "/" + names::kOfflineGoldClaim);
    // 605 s holds ten whole awardTime spans of 60 s, at 10 gold each.
    EXPECT_EQ(Preferences::GetInt("Gold"), 100);
    EXPECT_FALSE(offer->activeSelf());
    EXPECT_EQ(Preferences::GetString("LastTime"), "");
}

}  // namespace
