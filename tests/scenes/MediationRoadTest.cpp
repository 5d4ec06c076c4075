#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "lobby/TimerController.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "host/HostServices.h"
#include "host/OrvaneSDKInitialization.h"
#include "host/RewardSlots.h"
#include "host/ScriptedHost.h"
#include "lobby/ShopManager.h"
#include "records/RecordsForHost.h"
#include "records/ShopXMLloadManager.h"
#include "records/BuffDataLoader.h"
#include "rewards/CapsuleStationController.h"
#include "rewards/GoldAwardController.h"
#include "records/LoadAllGoldXML.h"
#include "rewards/LoadSevenDays.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/awardItemInfo.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using engine::Preferences;
using namespace tumble;

/// The shipped scenes on the mediation back-end (ad setting 2) with the tables a boot reads, inside
/// the scripted host, whose ads become ready at their third readiness check (the request's own check and the poll's first
/// step fail, so every request waits behind its cover for a second). The real receivers of the
/// slots pay; the test notes which ones found their feature and paid.
class MediationRoad : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
    }
    void TearDown() override {
        HostApplication::Install(nullptr);
        engine::WallClock::SetSource({});
        TestWorld::TearDown();
    }
    void Fresh() {
        engine::World::Reset();
        ClassStatics::ResetAll();
        paid.clear();
        auto scripted = std::make_unique<ScriptedHost>();
        host = scripted.get();
        host->sdk.script.readyAtPoll = 3;
        HostApplication::Install(std::move(scripted));
        GameData::whichAdplatform = 2;
        RegisterGameScenes();
        CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        Object* readers = Object::Create("Readers");
        readers->AddComponent<LoadSevenDays>();
        readers->AddComponent<LoadWeekAwardXML>();
        readers->AddComponent<ShopXMLloadManager>();
        readers->AddComponent<BuffDataLoader>();
        LoadAllGoldXML::GoldData = AwardGoldData{.awadGold = 10, .awardTime = 60, .maxOfflineTime = 7200,
                                                 .minawardtime = 300, .doubleAward = 2.0f, .maxOnLineTime = 300};
        LoadAllGoldXML::loaded = true;
        Frames(3);
    }
    /// Notes each payout of the receivers the loaded scene's builders registered.
    void NotePayouts() {
        for (RewardSlots* table : engine::World::FindAll<RewardSlots>(true))
            for (int s = 0; s < RewardSlots::kCount; ++s)
                if (RewardSlots::Receiver real = table->At(s))
                    table->At(s) = [this, s, real] {
                        const bool ok = real();
                        if (ok) paid.push_back(s);
                        return ok;
                    };
    }
    /// The object named `name` under `root`, hidden ones included.
    static Object* Named(Object* root, const std::string& name) {
        if (!root) return nullptr;
        if (root->name() == name) return root;
        for (int i = 0; i < root->transform().childCount(); ++i)
            if (Object* found = Named(&root->transform().GetChild(i)->object(), name)) return found;
        return nullptr;
    }
    static void Press(const std::string& name) {
        Object* o = Named(Object::Find(names::kCanvas), name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::ui::Button>()->Press();
    }
    bool Preloaded(int entry) const {
        const OrvaneSDKInitialization* sdk = OrvaneSDKInitialization::Instance.Get();
        return sdk && sdk->AllRewarded.count(OrvaneSDKInitialization::PlatformADsId.at(static_cast<size_t>(entry))) > 0;
    }

    ScriptedHost* host = nullptr;
    std::vector<int> paid;
};

// Every lobby slot and the capsule station's, each from its panel to its payout: the panel's start
// (or opening) preloads the slot's placement, the request waits behind the feature's cover until
// the ad is ready, and the close pays the slot's own receiver once.
TEST_F(MediationRoad, EverySlotIsPreloadedByItsPanelWaitsBehindItsCoverAndPays) {
    const engine::WallTime now{1'800'000'000'000LL, 0};
    struct Case {
        int slot;
        int scene;
        std::function<void(MediationRoad&)> open;     // the panel the request comes from
        std::function<void(MediationRoad&)> request;  // the player's press
        std::function<Object*()> cover;
    };
    const auto hubCover = [] { return ShopManager::Instance ? ShopManager::Instance->AdLoadPanel.Get() : nullptr; };
    const std::vector<Case> cases = {
        {1, names::kMenuIndex,
         [](MediationRoad&) {
             GoldAwardController::GoldNum = 40;
             ShopManager::Instance->OpenGetAwardPanel(1);
         },
         [](MediationRoad&) { Press(names::kOnlineGoldTriple); }, hubCover},
        {2, names::kMenuIndex, [](MediationRoad&) { Press(names::kLevelAwardButton); },
         [](MediationRoad&) {
             auto* row = engine::World::FindFirst<awardItemInfo>();
             ASSERT_NE(row, nullptr);
             row->LoadRewardVideo();
         },
         hubCover},
        {3, names::kMenuIndex,
         [](MediationRoad&) {
             Preferences::SetInt("TurnWeekAwardTimes", 3);
             ShopManager::Instance->OpenWeekAwardPanel();
         },
         [](MediationRoad&) { Press(names::kWeekAwardSpinButton); }, hubCover},
        {4, names::kCapsuleStationIndex, [](MediationRoad&) {},
         [](MediationRoad&) {
             // The candy draw of the button panel the station shows.
             auto* station = engine::World::FindFirst<CapsuleStationController>();
             ASSERT_TRUE(station && station->candyButton);
             station->candyButton->GetComponent<engine::ui::Button>()->Press();
         },
         [] {
             auto* station = engine::World::FindFirst<CapsuleStationController>();
             return station ? station->adpanel.Get() : nullptr;
         }},
        {5, names::kMenuIndex, [](MediationRoad&) {}, [](MediationRoad&) { Press(names::kFreeCandyButton); }, hubCover},
        {6, names::kMenuIndex, [](MediationRoad&) { Press(names::kSevenDaysOpenButton); },
         [](MediationRoad&) { Press(names::kSevenDaysDoubleButton); }, hubCover},
        {8, names::kMenuIndex, [](MediationRoad&) {}, [](MediationRoad&) { Press(names::kOfflineGoldBoost); }, hubCover},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        Fresh();
        engine::WallClock::SetSource([now] { return now; });
        // Away for ten minutes: the lobby offers the offline gold as it slides in.
        Preferences::SetString("LastTime", TimerController::DateToText({now.unixMillis - 605'000, 0}));
        // A tower match chosen with no candy left: the station's super draw goes to an ad.
        Preferences::SetInt("PlayerGameModel", 3);
        Preferences::SetInt("Candy", 0);
        engine::SceneManager::LoadSceneImmediate(c.scene);
        Frames(90);
        NotePayouts();
        c.open(*this);
        Frames(2);
        EXPECT_TRUE(Preloaded(c.slot)) << "the panel prepared its placement";
        const size_t shows = host->sdk.adCalls.size();
        c.request(*this);
        Object* cover = c.cover();
        ASSERT_NE(cover, nullptr);
        EXPECT_TRUE(cover->activeSelf()) << "the request waits behind the cover";
        EXPECT_TRUE(paid.empty());
        Frames(120);
        EXPECT_FALSE(cover->activeSelf()) << "the cover goes when the ad shows";
        EXPECT_GT(host->sdk.adCalls.size(), shows);
        EXPECT_EQ(paid, std::vector<int>{c.slot});
    }
}

}  // namespace
