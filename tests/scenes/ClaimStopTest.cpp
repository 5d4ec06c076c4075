#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "scenes/SignInAct.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "lobby/TimerController.h"
#include "engine/Files.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/WallClock.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "host/RewardSlots.h"
#include "records/BagXMLloadManager.h"
#include "lobby/ShopManager.h"
#include "lobby/ShopStagePropController.h"
#include "records/ShopXMLloadManager.h"
#include "records/StatisticalDataManager.h"
#include "lobby/StageAndBallController.h"
#include "lobby/MissonDataXML.h"
#include "rewards/AwardItem.h"
#include "rewards/LoadAwardXML.h"
#include "rewards/LoadWeekAwardXML.h"
#include "rewards/MadelLevelController.h"
#include "rewards/MissonMainView.h"
#include "rewards/awardItemInfo.h"
#include "rewards/SevenDaysController.h"
#include "rewards/TimeAwardController.h"
#include "rewards/TurnWeekAwardController.h"
#include "scenes/Scenes.h"

namespace {

using engine::Preferences;
using namespace tumble;

constexpr float kFrame = 0.02f;
constexpr int64_t kNowMillis = 1'800'000'000'000LL;

// What a claim leaves on disk, as the next start reads it.
struct Saved {
    int gold = 0;
    std::string mark;  ///< the claim's own record (claimed day, level, spins, owned item, offer)
    /// Each balance less the lifetime statistic that counts it: what no claim changes, however its
    /// writes are cut, as the statistics follow their balances.
    std::string uncounted;
    bool operator==(const Saved&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Saved& s) {
    return out << "gold " << s.gold << ", " << s.mark << ", uncounted " << s.uncounted;
}

std::string Uncounted() {
    const StatisticalDataManager* stats = StatisticalDataManager::instance.Get();
    if (!stats) return "no statistics";
    return "gold " + std::to_string(Preferences::GetInt("Gold") - stats->GetData<int>("gold")) + " candy " +
           std::to_string(Preferences::GetInt("Candy") - stats->GetData<int>("candy"));
}

struct Claim {
    const char* name;
    std::function<void()> before;  ///< the save as the player has it, before the boot
    std::function<void()> act;     ///< the claim, in the booted lobby
    std::function<std::string()> mark;
};

/// A ball bought in the shop with gold.
Claim ShopPurchase() {
    return {"shop purchase", [] { Preferences::SetInt("Gold", 100000); },
            [] {
                auto* shop = engine::World::FindFirst<ShopStagePropController>(true);
                ASSERT_NE(shop, nullptr);
                for (const auto& item : ShopXMLloadManager::shopitemlist)
                    if (item->type == 3 && item->cost > 0 && !BagXMLloadManager::GetBagItem(item->ItemId)) {
                        shop->ShopItem = item;
                        break;
                    }
                ASSERT_TRUE(shop->ShopItem);
                shop->BuyMode();  // refused when the bag cannot be written: nothing taken
            },
            [] {
                std::string owned;
                for (const auto& item : BagXMLloadManager::BagItemList) owned += std::to_string(item->ItemId) + " ";
                return "bag " + owned + "ball " + std::to_string(Preferences::GetInt("MyBallMode"));
            }};
}

/// Opens the mission panel and claims its first unclaimed row that is no ad box, done and paying
/// 100 gold whatever today's draw is.
void ClaimMission() {
    ASSERT_NE(ShopManager::Instance.Get(), nullptr);
    ShopManager::Instance->visibleMissonView();
    engine::World::Frame(kFrame);
    MissonItem* row = nullptr;
    for (MissonItem* item : engine::World::FindAll<MissonItem>(true))
        if (!row && !item->misdata.IsAdBox() && item->misdata.btnStatus != 3) row = item;
    ASSERT_NE(row, nullptr);
    row->misdata.curCount = row->misdata.count;
    row->misdata.btnStatus = 1;
    row->misdata.awardType = 1;
    row->addGold = 100;
    row->GetAwardSucc();
}

int ClaimedMissions() {
    int claimed = 0;
    for (const MissonList* list : {&MissonDataXML::todayDailyMissList, &MissonDataXML::achivementMissList})
        for (const MissonItemData& m : list->items) claimed += m.btnStatus == 3;
    return claimed;
}

// How a claim's writes are cut short: the program killed after a number of file replacements, one
// write failing once (a disk briefly full), or every write failing from one on until the program
// ends (a disk that fills, or turns read-only). With the saved-file writer or without it.
enum class Fault { Kill, FailOnce, DiskFull };
struct Road {
    const char* name;
    bool writer;
    Fault fault;
};
constexpr Road kRoads[] = {
    {"stopped, frame thread", false, Fault::Kill},
    {"stopped, writer", true, Fault::Kill},
    {"one write fails, writer", true, Fault::FailOnce},
    {"the disk fills, writer", true, Fault::DiskFull},
};

// Every claim, purchase, spin and payout is stopped after each file replacement it makes (the
// program killed there), and made to fail at each of its writes; the next start must find either
// all of it or none of it, the statistics counting what the balances hold, and a write that
// failed once and then went through leaves all of it.
class ClaimStop : public testutil::TestWorld {
protected:
    void TearDown() override {
        engine::Files::StopWriter();
        engine::Files::SetSyncHook(nullptr);
        testutil::TestWorld::TearDown();
    }
    void Boot() {
        engine::World::Reset();
        ClassStatics::ResetAll();
        Preferences::Unload();
        engine::WallClock::SetSource([] { return engine::WallTime{kNowMillis, 0}; });
        RegisterGameScenes();
        Preferences::SetInt("FristLogin", 1);
        Preferences::SetInt("PubSDKEntered", 1);
        engine::SceneManager::LoadSceneImmediate(names::kLoadingIndex);
        for (int n = 0; n < 400 && engine::SceneManager::GetActiveScene().buildIndex != names::kMenuIndex; ++n)
            engine::World::Frame(kFrame);
        ASSERT_EQ(engine::SceneManager::GetActiveScene().buildIndex, names::kMenuIndex);
        Frames(150, kFrame);  // the lobby's start-up steps and its slide-in
    }
    Saved Read(const Claim& claim) {
        Boot();
        return {Preferences::GetInt("Gold"), claim.mark(), Uncounted()};
    }
    void FreshSave(const Claim& claim) {
        engine::Files::SetFaultHook({});
        engine::World::Reset();
        ClassStatics::ResetAll();
        Preferences::Unload();
        for (const auto& entry : std::filesystem::directory_iterator(saveDir())) std::filesystem::remove_all(entry.path());
        claim.before();
    }
    /// Runs the claim with its writes cut short at `at` (-1: never) the way `road` says; returns
    /// how many replacements (a kill) or writes (a failure) it made uncut. The writer's stop at the
    /// end stands for the program's end: what still waits behind a failing write is lost.
    int Run(const Claim& claim, int at, const Road& road = kRoads[0]) {
        FreshSave(claim);
        Boot();
        // The writer calls the hook from its own thread.
        std::atomic<int> renames{0};
        std::atomic<int> writes{0};
        std::atomic<bool> stopped{false};
        engine::Files::SetFaultHook([&](std::string_view step) {
            if (stopped) return false;
            if (road.fault == Fault::Kill) {
                if (step != "rename") return true;
                if (at >= 0 && renames >= at) {
                    stopped = true;
                    return false;
                }
                ++renames;
                return true;
            }
            if (step != "fsync") return true;
            const int n = writes++;
            if (at < 0 || n < at) return true;
            if (road.fault == Fault::FailOnce) return n != at;
            stopped = true;
            return false;
        });
        if (road.writer) engine::Files::StartWriter();
        claim.act();
        Frames(250, kFrame);
        engine::Files::StopWriter();
        engine::Files::SetFaultHook({});
        engine::Files::SetSyncHook(nullptr);
        return road.fault == Fault::Kill ? renames.load() : writes.load();
    }
};

TEST_F(ClaimStop, EveryClaimIsOnDiskWholeOrNotAtAll) {
    const Claim claims[] = {
        {"offline gold",
         [] {
             Preferences::SetInt("Gold", 1000);
             Preferences::SetString("LastTime", TimerController::DateToText({kNowMillis - 3'600'000, 0}));
         },
         [] { ASSERT_NE(TimeAwardController::OnHubPanel(), nullptr); TimeAwardController::OnHubPanel()->GetNormolGoldAward(); },
         [] {
             TimeAwardController* offer = TimeAwardController::OnHubPanel();
             return std::string("offer ") + (offer && offer->object().activeInHierarchy() ? std::to_string(offer->normalGold) : "none");
         }},
        {"sign-in", [] { Preferences::SetInt("Gold", 1000); },
         [] { testutil::SignInPlainly(kFrame); },
         [] { return "log " + Preferences::GetString("SevenDaysLog") + " signed " + std::to_string(Preferences::GetInt("TodayIsSign")); }},
        {"size upgrade", [] { Preferences::SetInt("Gold", 100000); },
         [] { ASSERT_TRUE(engine::World::FindFirst<StageAndBallController>(true)->SetNextLevelStage()); },
         [] { return "level " + std::to_string(StageAndBallController::CurrentLevel()); }},
        ShopPurchase(),
        {"wheel spin",
         [] {
             Preferences::SetInt("Gold", 1000);
             Preferences::SetInt("TurnWeekAwardTimes", 3);
         },
         [] {
             for (auto& prize : LoadWeekAwardXML::WeekAwardList) prize.itemid = 32;  // every prize a gold pack
             ASSERT_NE(ShopManager::Instance.Get(), nullptr);
             ShopManager::Instance->OpenWeekAwardPanel();
             TurnWeekAwardController* wheel = TurnWeekAwardController::Instance.Get();
             ASSERT_NE(wheel, nullptr);
             wheel->GetAwardWeights();
             ASSERT_TRUE(RewardSlots::Pay(TurnWeekAwardController::kSpinSlot));
         },
         [] { return "spins " + std::to_string(Preferences::GetInt("TurnWeekAwardTimes")); }},
        {"mission claim", [] { Preferences::SetInt("Gold", 1000); }, [] { ClaimMission(); },
         [] { return "claimed missions " + std::to_string(ClaimedMissions()); }},
        {"level award", [] { Preferences::SetInt("Gold", 1000); },
         [] {
             auto* medal = engine::World::FindFirst<MadelLevelController>(true);
             ASSERT_NE(medal, nullptr);
             medal->playerCredit = 100000;
             medal->openAwardView();
             engine::World::Frame(kFrame);
             awardItemInfo* row = nullptr;
             for (awardItemInfo* view : engine::World::FindAll<awardItemInfo>(true))
                 if (!row && view->m_awarditem.isGetAward == AwardItem::kClaimable && view->m_awarditem.isShowAd != 1) row = view;
             ASSERT_NE(row, nullptr);
             row->SetAwardItemButton();
         },
         [] {
             int claimed = 0;
             for (const AwardItem& row : LoadAwardXML::awardList) claimed += row.isGetAward == AwardItem::kClaimed;
             std::string owned;
             for (const auto& item : BagXMLloadManager::BagItemList) owned += std::to_string(item->ItemId) + " ";
             return "claimed awards " + std::to_string(claimed) + ", candy " + std::to_string(Preferences::GetInt("Candy")) +
                    ", bag " + owned;
         }},
    };
    for (const Claim& claim : claims) {
        SCOPED_TRACE(claim.name);
        FreshSave(claim);
        const Saved before = Read(claim);
        for (const Road& road : kRoads) {
            SCOPED_TRACE(road.name);
            const int writes = Run(claim, -1, road);
            const Saved after = Read(claim);
            ASSERT_NE(before, after) << "the claim changed nothing";
            EXPECT_EQ(after.uncounted, before.uncounted) << "the claim's statistics do not count what it paid";
            ASSERT_GT(writes, 0);
            for (int at = 0; at < writes; ++at) {
                SCOPED_TRACE("cut at " + std::to_string(at) + " of " + std::to_string(writes));
                Run(claim, at, road);
                const Saved next = Read(claim);
                if (road.fault == Fault::FailOnce) {
                    EXPECT_EQ(next, after) << "a write tried again lands the whole claim";
                } else {
                    EXPECT_TRUE(next == before || next == after) << "next start: " << next << "; before: " << before << "; after: " << after;
                }
            }
        }
    }
}

// Two missions claimed 60 ms apart on storage that takes 20 ms a sync: wherever the writes are cut,
// each mission the next start finds claimed was paid, once.
TEST_F(ClaimStop, TwoQuickClaimsOnASlowDiskArePaidOnceEach) {
    const Claim two{"two missions", [] { Preferences::SetInt("Gold", 1000); },
                    [] {
                        engine::Files::SetSyncHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
                        ClaimMission();
                        engine::World::Frame(0.06f);
                        ClaimMission();
                    },
                    [] { return std::to_string(ClaimedMissions()); }};
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        const Saved paid{1200, "2", "gold 1000 candy 0"};
        const int writes = Run(two, -1, road);
        EXPECT_EQ(Read(two), paid);
        for (int at = 0; at < writes; ++at) {
            SCOPED_TRACE("cut at " + std::to_string(at) + " of " + std::to_string(writes));
            Run(two, at, road);
            const Saved next = Read(two);
            if (road.fault == Fault::FailOnce) {
                EXPECT_EQ(next, paid);
            } else {
                EXPECT_EQ(next.gold, 1000 + 100 * std::stoi(next.mark)) << "claimed " << next.mark;
                EXPECT_EQ(next.uncounted, paid.uncounted);
            }
        }
    }
}

// Two level awards that give the same candy pack pay it twice, and the bag, which holds what the
// player owns, gets its row once: its reader takes a repeated id for damage.
TEST_F(ClaimStop, TwoAwardsOfOneItemLeaveOneRowInTheBag) {
    Preferences::SetInt("Gold", 1000);
    Boot();
    auto* medal = engine::World::FindFirst<MadelLevelController>(true);
    ASSERT_NE(medal, nullptr);
    medal->playerCredit = 100000;
    medal->openAwardView();
    engine::World::Frame(kFrame);
    int claimed = 0;
    for (awardItemInfo* view : engine::World::FindAll<awardItemInfo>(true))
        if (view->m_awarditem.ItemId == 41 && view->m_awarditem.isGetAward == AwardItem::kClaimable) {
            view->SetAwardItemButton();  // an ad row is claimed so once its ad paid
            ++claimed;
        }
    ASSERT_EQ(claimed, 2) << "the ladder no longer gives item 41 twice";
    Boot();
    EXPECT_EQ(Preferences::GetInt("Candy"), 20);
    const std::string bag = engine::Files::ReadText(engine::Files::Join(saveDir(), "BagItemXML.xml")).value_or("");
    size_t rows = 0;
    for (size_t at = bag.find("ItemId=\"41\""); at != std::string::npos; at = bag.find("ItemId=\"41\"", at + 1)) ++rows;
    EXPECT_EQ(rows, 1u) << bag;
}

// A purchase stopped between its charge and its bag write leaves the item owed; a start straight
// into the shop, whose catalogue is read after the lobby's start-up pass, still delivers it.
TEST_F(ClaimStop, AnOwedItemArrivesOnAStartStraightIntoTheShop) {
    const Claim purchase = ShopPurchase();
    FreshSave(purchase);
    Run(purchase, 1);  // the charge written, stopped before the bag
    engine::World::Reset();
    ClassStatics::ResetAll();
    Preferences::Unload();
    const std::optional<int> owed = engine::Numbers::ParseInt(Preferences::GetString("BagItemsOwed"));
    ASSERT_TRUE(owed) << "the purchase left no owed item";
    RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kMenuShopIndex);
    Frames(150, kFrame);
    EXPECT_TRUE(BagXMLloadManager::GetBagItem(*owed));
    EXPECT_FALSE(Preferences::HasKey("BagItemsOwed"));
}

}  // namespace
