// The capsule station as the player meets it: its scene, its two draws, the ad road of the super
// draw and the hand-over of the drawn row.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "TestWorld.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "host/HostApplication.h"
#include "host/HostContract.h"
#include "host/HostServices.h"
#include "host/ScriptedHost.h"
#include "records/RecordsForHost.h"
#include "records/StatisticalDataManager.h"
#include "records/BuffDataLoader.h"
#include "rewards/CapsuleStationController.h"
#include "records/ShowBuffListInfo.h"
#include "scenes/Scenes.h"

namespace {

using tumble::BuffDataInfo;
using tumble::BuffDataLoader;
using tumble::CapsuleStationController;
namespace names = tumble::names;

BuffDataInfo Row(int id, float goldWeight, float candyWeight, int mode = 3) {
    BuffDataInfo row;
    row.buffId = id;
    row.modes = {mode};
    row.levels = {1};
    row.type = 8;
    row.value = 1.0f;
    row.gold = 300;
    row.goldprobability = goldWeight;
    row.candyprobability = candyWeight;
    row.icon = 8;
    row.egg = 2;
    row.des = "row " + std::to_string(id);
    return row;
}

// The weights 1, 0 and 3 give the ranges [0,1], [1,1] and [1,4]: a value on a shared boundary
// goes to the first row in the gold draw and to the last row in the candy draw.
TEST(CapsuleStationPick, TheGoldDrawTakesTheFirstRangeAndTheCandyDrawTheLast) {
    const BuffDataInfo rows[] = {Row(1, 1, 1), Row(2, 0, 0), Row(3, 3, 3)};
    tumble::ShowBuffListInfo offer;
    for (const BuffDataInfo& r : rows) offer.list.push_back(&r);
    offer.goldProbabilityTotal = offer.candyProbabilityTotal = 4.0f;
    struct Case {
        float r;
        int gold, candy;  ///< the ids picked
    };
    const Case cases[] = {{0.0f, 1, 1}, {0.5f, 1, 1}, {1.0f, 1, 3}, {2.5f, 3, 3}, {4.0f, 3, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(CapsuleStationController::PickGoldRow(offer, c.r)->buffId, c.gold) << c.r;
        EXPECT_EQ(CapsuleStationController::PickCandyRow(offer, c.r)->buffId, c.candy) << c.r;
    }
    const tumble::ShowBuffListInfo none;
    EXPECT_EQ(CapsuleStationController::PickGoldRow(none, 0.0f), nullptr);
    EXPECT_EQ(CapsuleStationController::PickCandyRow(none, 0.0f), nullptr);
}

class CapsuleStation : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto scripted = std::make_unique<tumble::ScriptedHost>();
        host = scripted.get();
        tumble::HostApplication::Install(std::move(scripted));
        tumble::RegisterGameScenes();
        tumble::CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        tumble::GameData::whichAdplatform = 3;
        engine::Object* bus = engine::Object::Create("bus");
        bus->AddComponent<tumble::EventCenter>();
        engine::Object::DontDestroyOnLoad(bus);
        tumble::EventCenter::instance->AddEventListener(
            tumble::kMissionCounterEvent, [this](const tumble::EventArg& code, const tumble::EventArg& value, const tumble::EventArg&) {
                counters.emplace_back(std::stoi(code.ToText()), std::stoi(value.ToText()));
            });
        BuffDataLoader::buffList = {Row(1, 1, 1), Row(2, 0, 0), Row(3, 3, 3), Row(4, 5, 5, 1)};
        BuffDataLoader::costgold = 200;
        BuffDataLoader::costcandy = 2;
        engine::Preferences::SetInt("PlayerGameModel", 3);
    }
    void TearDown() override {
        tumble::HostApplication::Install(nullptr);
        TestWorld::TearDown();
    }
    /// Opens the station with the given balances; null when it is not there.
    CapsuleStationController* Open(int gold, int candy) {
        engine::Preferences::SetInt("Gold", gold);
        engine::Preferences::SetInt("Candy", candy);
        engine::SceneManager::LoadSceneImmediate(names::kCapsuleStationIndex);
        engine::Object* canvas = engine::Object::Find(names::kCanvas);
        CapsuleStationController* station = canvas ? canvas->GetComponent<CapsuleStationController>() : nullptr;
        if (!station) return nullptr;
        station->random = &random;
        // It starts once the medal ladder it reads for its offers is in.
        for (int i = 0; i < 10 && !station->enabled(); ++i) Frames(1, 0.02f);
        Frames(1, 0.02f);
        return station;
    }
    static bool Shown(const char* path) {
        engine::Object* o = engine::Object::Find(path);
        return o && o->activeInHierarchy();
    }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }
    static int Statistic(const char* field) {
        return tumble::StatisticalDataManager::instance ? tumble::StatisticalDataManager::instance->GetData<int>(field)
                                                         : -1;
    }

    tumble::ScriptedHost* host = nullptr;
    engine::Random random{7};
    std::vector<std::pair<int, int>> counters;  ///< (code, value) of every counter event
};

TEST_F(CapsuleStation, TheButtonsShownFollowTheBalancesAndPrices) {
    struct Case {
        int gold, candy;
        bool goldButton, video;
    };
    for (const Case& c : {Case{200, 2, true, false}, Case{199, 2, false, false}, Case{500, 1, true, true}}) {
        SCOPED_TRACE(std::to_string(c.gold) + " gold, " + std::to_string(c.candy) + " candy");
        CapsuleStationController* station = Open(c.gold, c.candy);
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(Shown("Canvas/TwoButtonPanel"), c.goldButton);
        EXPECT_EQ(Shown("Canvas/OneButtonPanel"), !c.goldButton);
        EXPECT_EQ(station->goldButton.Get() != nullptr, c.goldButton);
        ASSERT_NE(station->candyButton.Get(), nullptr);
        EXPECT_TRUE(station->candyButton->activeInHierarchy());
        EXPECT_EQ(station->playVdieo->activeSelf(), c.video);
        EXPECT_EQ(station->candyButton->GetComponentInChildren<engine::ui::Text>()->text(), "2");
        if (c.goldButton) {
            EXPECT_EQ(station->goldButton->GetComponentInChildren<engine::ui::Text>()->text(), "200");
        }
        EXPECT_EQ(station->coinText->text(), std::to_string(c.gold));
    }
}

// The normal draw: charged only when a row came out, counted once, and the machine plays the
// capsule out and enters the match by itself.
TEST_F(CapsuleStation, TheNormalDrawChargesForARowAndGoesOnToTheMatch) {
    CapsuleStationController* station = Open(450, 0);
    ASSERT_NE(station, nullptr);
    station->CostGoldClick();
    ASSERT_TRUE(CapsuleStationController::buyBuff);
    EXPECT_EQ(CapsuleStationController::buyBuff->modes, std::vector<int>{3}) << "only this mode's offers";
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 250);
    EXPECT_EQ(station->coinText->text(), "250");
    EXPECT_EQ(counters, (std::vector<std::pair<int, int>>{{15, 1}}));
    EXPECT_EQ(Statistic("buycapsulestationcount"), 1);
    EXPECT_FALSE(station->isCanBuy);
    station->CostGoldClick();
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 250) << "no second draw while the capsule rolls";

    // The capsule opens on the clip's "bufficon" and stays open for two seconds after its
    // "finish", so the player reads the buff, then the station leaves for the match.
    ASSERT_NE(station->buffIcon.Get(), nullptr);
    // The station goes with its scene: it is looked at through a handle only.
    const engine::Handle<CapsuleStationController> held(station);
    int openFrames = 0;
    for (int i = 0; i < 400 && ActiveScene() == names::kCapsuleStationScene; ++i) {
        Frames(1, 0.02f);
        const CapsuleStationController* s = held.Get();
        if (s && s->buffIcon && s->buffIcon->object().activeSelf()) ++openFrames;
    }
    EXPECT_GE(openFrames * 0.02f, 2.9f) << "the opened capsule shows its buff before the match";
    EXPECT_EQ(ActiveScene(), names::kHuman1Scene);
    EXPECT_TRUE(CapsuleStationController::buyBuff) << "the row waits for the player's spawn";
}

TEST_F(CapsuleStation, ANormalDrawWithNothingToDrawOrTooLittleGoldTakesNothing) {
    struct Case {
        const char* what;
        int gold;
        int mode;
    };
    for (const Case& c : {Case{"too little gold", 199, 3}, Case{"no offer for the mode", 500, 4}}) {
        SCOPED_TRACE(c.what);
        engine::Preferences::SetInt("PlayerGameModel", c.mode);
        counters.clear();
        CapsuleStationController* station = Open(c.gold, 0);
        ASSERT_NE(station, nullptr);
        engine::LogCapture log;
        station->CostGoldClick();
        EXPECT_FALSE(CapsuleStationController::buyBuff);
        EXPECT_EQ(engine::Preferences::GetInt("Gold"), c.gold);
        EXPECT_TRUE(counters.empty());
        EXPECT_TRUE(station->isCanBuy);
        EXPECT_TRUE(log.Contains("没抽着"));
    }
}

// Candy equal to the price pays it all; the day's candy counter moves by the spend, it is not
// told the balance.
TEST_F(CapsuleStation, ASuperDrawPaidInCandyCountsTheSpendNotTheBalance) {
    engine::Preferences::SetInt("OwnedCandyCount", 5);
    CapsuleStationController* station = Open(0, 2);
    ASSERT_NE(station, nullptr);
    station->CostCandyClick();
    ASSERT_TRUE(CapsuleStationController::buyBuff);
    EXPECT_EQ(engine::Preferences::GetInt("Candy"), 0);
    EXPECT_EQ(station->candyText->text(), "0");
    EXPECT_EQ(counters, (std::vector<std::pair<int, int>>{{19, 3}, {15, 1}}));
    EXPECT_EQ(Statistic("costcandytimes"), 1);
    EXPECT_EQ(Statistic("costcandycount"), 2);
    EXPECT_EQ(Statistic("buycapsulestationcount"), 1);
    EXPECT_FALSE(station->isCanBuy);
    EXPECT_EQ(host->CallCount(tumble::host::kRewardedAd), 0);
}

// Too little candy: the draw waits for the ad of slot 4 and blocks every other draw; the row is
// handed over only when the ad pays, and a request that never pays gives nothing.
TEST_F(CapsuleStation, ASuperDrawOnTheAdRoadGivesTheRowOnlyWhenTheAdPays) {
    host->Script(tumble::host::kRewardedAd, {tumble::HostScript::Answer::Never});
    CapsuleStationController* station = Open(500, 1);
    ASSERT_NE(station, nullptr);
    station->CostCandyClick();
    EXPECT_TRUE(station->AdPending());
    EXPECT_FALSE(CapsuleStationController::buyBuff) << "nothing handed over before the ad pays";
    EXPECT_TRUE(counters.empty());
    station->CostCandyClick();
    station->CostGoldClick();
    EXPECT_EQ(host->CallCount(tumble::host::kRewardedAd), 1) << "one ad for one draw";
    EXPECT_EQ(engine::Preferences::GetInt("Gold"), 500);
    EXPECT_EQ(engine::Preferences::GetInt("Candy"), 1);

    tumble::HostApplication::Post({tumble::host::kAdObject, tumble::host::kAdClosed, "{\"num\":4}"});
    Frames(1, 0.02f);
    EXPECT_FALSE(station->AdPending());
    ASSERT_TRUE(CapsuleStationController::buyBuff);
    EXPECT_EQ(engine::Preferences::GetInt("VideoTimes"), 1);
    EXPECT_EQ(engine::Preferences::GetInt("Candy"), 1) << "the ad paid, not the candy";
    EXPECT_EQ(counters, (std::vector<std::pair<int, int>>{{18, 1}, {15, 1}}));
    EXPECT_FALSE(station->isCanBuy) << "the capsule rolls";
}

TEST_F(CapsuleStation, ASuperDrawWhoseAdPaysNothingGivesNothing) {
    struct Case {
        const char* what;
        int setting;
        tumble::HostScript::Answer answer;
    };
    using A = tumble::HostScript::Answer;
    for (const Case& c : {Case{"no ad back-end", 1, A::Now}, Case{"the host lacks the method", 3, A::Missing}}) {
        SCOPED_TRACE(c.what);
        tumble::GameData::whichAdplatform = c.setting;
        host->Script(tumble::host::kRewardedAd, {c.answer});
        counters.clear();
        CapsuleStationController* station = Open(0, 0);
        ASSERT_NE(station, nullptr);
        station->CostCandyClick();
        Frames(2, 0.02f);
        EXPECT_FALSE(station->AdPending());
        EXPECT_FALSE(CapsuleStationController::buyBuff);
        EXPECT_TRUE(counters.empty());
        EXPECT_TRUE(station->isCanBuy) << "the player may draw again";
    }
}

// Back to the menu after a draw: the row stays for the next match.
TEST_F(CapsuleStation, LeavingForTheMenuKeepsTheDrawnRow) {
    CapsuleStationController* station = Open(200, 0);
    ASSERT_NE(station, nullptr);
    station->CostGoldClick();
    ASSERT_TRUE(CapsuleStationController::buyBuff);
    const int drawn = CapsuleStationController::buyBuff->buffId;
    engine::Object::Find("Canvas/BackButton")->GetComponent<engine::ui::Button>()->Press();
    Frames(1, 0.02f);
    EXPECT_EQ(ActiveScene(), names::kMainScene);
    ASSERT_TRUE(CapsuleStationController::buyBuff);
    EXPECT_EQ(CapsuleStationController::buyBuff->buffId, drawn);
}

}  // namespace
