// What the scene builders hand to the lower bands when they build the shipped scenes: the reward
// receivers of each scene's ad slots, the hub's way to the gold panels, the share controls' way
// to the hub, and the saved records the host services were started with; and what a part built
// without them answers.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostApplication.h"
#include "host/HostContract.h"
#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/MessengerLoadImageController.h"
#include "host/MessengerPanelController.h"
#include "host/OpenADController.h"
#include "host/RewardSlots.h"
#include "host/ScriptedHost.h"
#include "host/WatchedAds.h"
#include "host/ZQSDKController.h"
#include "lobby/HubGoldPanels.h"
#include "lobby/ShopManager.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"
#include "records/RecordsForHost.h"
#include "records/StatisticalDataManager.h"
#include "rewards/GoldAwardController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
using namespace tumble;

class SceneHandOver : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto scripted = std::make_unique<ScriptedHost>();
        host = scripted.get();
        HostApplication::Install(std::move(scripted));
    }
    void TearDown() override {
        HostApplication::Install(nullptr);
        TestWorld::TearDown();
    }
    void StartShippedScenes() {
        RegisterGameScenes();
        CreateHostServices(std::make_shared<RecordsForHost>());
    }
    /// The slots whose receivers in the loaded scene paid when the host's reply for every slot came.
    std::string SlotsPaidByReplies() {
        std::string paid;
        for (RewardSlots* table : engine::World::FindAll<RewardSlots>(true))
            for (int s = 0; s < RewardSlots::kCount; ++s)
                if (RewardSlots::Receiver real = table->At(s))
                    table->At(s) = [&paid, s, real] {
                        const bool ok = real();
                        if (ok) paid += std::to_string(s);
                        return ok;
                    };
        for (int s = 0; s < RewardSlots::kCount; ++s) OpenADController::instance->CloseRewardVedioAdCallBack(s);
        return paid;
    }

    ScriptedHost* host = nullptr;
};

// Each shipped scene answers the replies of its own slots and no other: the lobby's panels, the
// capsule station, the result screen's boosted claim and interstitial.
TEST_F(SceneHandOver, EachShippedSceneReceivesTheAdRepliesOfItsOwnSlots) {
    struct Case {
        int scene;
        const char* paid;
    };
    const Case cases[] = {
        {names::kMenuIndex, "1235689"},
        {names::kCapsuleStationIndex, "4"},
        {names::kStage1Index, "07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene));
        engine::World::Reset();
        StartShippedScenes();
        engine::SceneManager::LoadSceneImmediate(c.scene);
        Frames(3);
        EXPECT_EQ(SlotsPaidByReplies(), c.paid);
    }
}

// The shipped lobby hands the hub the gold panels it built, the share controls the hub, and the
// host services the records: each answers from the live lobby, not from a stand-in.
TEST_F(SceneHandOver, TheShippedLobbyHandsOverItsGoldPanelsShareLobbyAndRecords) {
    StartShippedScenes();
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    ShopManager* hub = ShopManager::Instance.Get();
    ASSERT_NE(hub, nullptr);

    GoldAwardController::GoldNum = 40;
    EXPECT_EQ(hub->goldPanels->OnlinePot(), 40);
    hub->goldPanels->OfferOffline(600);
    ASSERT_TRUE(hub->officeTimeAwardPanel);
    EXPECT_TRUE(hub->officeTimeAwardPanel->activeSelf()) << "the offer shows on the hub's offline panel";

    const auto buttons = engine::World::FindAll<MessengerLoadImageController>(true);
    const auto panels = engine::World::FindAll<MessengerPanelController>(true);
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_EQ(panels.size(), 1u);
    hub->MessengerSharkSucc = true;
    for (const MessengerLoadImageController* button : buttons) EXPECT_TRUE(button->lobby->ShareRewardArmed());
    panels.front()->lobby->SetShareRewardArmed(false);
    EXPECT_FALSE(hub->MessengerSharkSucc);

    ASSERT_FALSE(LoadPlayerLevelXML::madelList.empty());
    const MadelLevelItem& top = LoadPlayerLevelXML::madelList.back();
    EXPECT_EQ(HostRecordsHolder::Find().MedalLevelOf(top.madelid), top.level);
    StatisticalDataManager::InitManager();
    HostRecordsHolder::Find().SetStatistic("advert", "12");
    EXPECT_EQ(StatisticalDataManager::instance->GetData<int>("advert"), 12);
}

// A hub, a share button and an ad count with nothing handed over answer as a run without the
// gold panels, the lobby and the records: no pot to claim, nothing armed, nothing stored.
TEST_F(SceneHandOver, PartsBuiltWithoutTheirProvidersAnswerTheDefaults) {
    GoldAwardController::GoldNum = 40;
    auto* hub = Object::Create(names::kLobbyHub)->AddComponent<ShopManager>();
    Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    hub->tipText = engine::ui::CreateUiObject("Tip", &canvas->transform())->AddComponent<engine::ui::Text>();
    hub->OpenGetAwardPanel(1);
    EXPECT_EQ(hub->tipText->text(), "当前金币数量不足") << "no online pot without its button";
    hub->PlayerMc(2);  // the online ad's bonus and claim go nowhere
    Frames(90);

    auto* share = Object::Create("Share")->AddComponent<MessengerLoadImageController>();
    share->MessengerHanlderView();
    EXPECT_EQ(host->CallCount(host::kShareFriend), 1) << "nothing armed: the share goes to the host";

    StatisticalDataManager::InitManager();
    engine::Preferences::SetInt("VideoTimes", 2);
    WatchedAds::Count();
    EXPECT_EQ(engine::Preferences::GetInt("VideoTimes"), 3);
    EXPECT_EQ(StatisticalDataManager::instance->GetData<int>("advert"), 0) << "no records handed over: nothing stored";
    MadelLevelItem medal;
    medal.madelid = 3;
    medal.level = 7;
    LoadPlayerLevelXML::madelList = {medal};
    engine::Preferences::SetInt("MadelLevelId", 3);
    Object::Create(host::kLoginObject)->AddComponent<ZQSDKController>()->SubmitTest();
    ASSERT_EQ(host->CallCount(host::kSubmitExtraData), 1);
    EXPECT_EQ(std::get<std::string>(host->calls.back().args[4]), "0") << "no ladder handed over: level 0";
}

}  // namespace
