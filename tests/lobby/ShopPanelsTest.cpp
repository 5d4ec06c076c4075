/*
 * Drives the lobby shop through its own controllers: opens a page, clicks a tile, presses buy,
 * then checks what reached the preferences, the bag and the panels. BuyMode takes no argument and
 * acts on the selected item, so a selection has to come first. Gold, counters and worn items are
 * exchanged through string keys in Preferences, the bag through statics of BagXMLloadManager. The
 * fixture can tear the world down and rebuild it inside one test, which is how persistence is
 * checked.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/VideoPlayer.h"
#include "records/BagXMLloadManager.h"
#include "lobby/ShopItemController.h"
#include "lobby/ShopItemInfo.h"
#include "lobby/ShopManager.h"
#include "lobby/ShopStagePropController.h"
#include "records/ShopXMLloadManager.h"
#include "records/StatisticalDataManager.h"
#include "scenes/LobbyShop.h"

namespace {

using engine::Preferences;
using tumble::BagXMLloadManager;
using tumble::ShopItemController;
using tumble::ShopItemInfo;
using tumble::ShopManager;
using tumble::ShopStagePropController;

/// The lobby's shop as the menu builds it, over the shipped catalogue and a first-run bag.
class ShopPanels : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        logSink_ = engine::Log::AddSink([this](const engine::LogRecord& r) { lines_.push_back(r.message); });
        Open();
    }
    // The sink captures this fixture, so it is removed before the base teardown and cannot write
    // to lines_ later.
    void TearDown() override {
        engine::Log::RemoveSink(logSink_);
        TestWorld::TearDown();
    }
    // The catalogue reader is created ahead of the hub, and the bag must be filled after three
    // frames. A failed ASSERT returns from this helper only, so a test that called Restart carries
    // on.
    void Open() {
        engine::Object::Create("Readers")->AddComponent<tumble::ShopXMLloadManager>();
        engine::Object* canvas = engine::ui::CreateCanvas(tumble::names::kCanvas);
        hub_ = engine::Object::Create("ShopManager")->AddComponent<ShopManager>();
        tumble::BuildLobbyShop(*canvas, *hub_);
        Frames(3);
        ASSERT_FALSE(BagXMLloadManager::BagItemList.empty());
        hub_->OpenShopPanel();
        Frames(1);
    }
    /// A new run over the same writable folder.
    void Restart() {
        // Objects, class statics and loaded preferences all go; if one stayed, a later check could
        // pass on a value that was never stored. Open assigns hub_ anew, so pointers taken before
        // a restart must not be used after it.
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        Preferences::Unload();
        Open();
    }
    ShopStagePropController* Shop() { return hub_->ShopPanel->GetComponent<ShopStagePropController>(); }
    ShopItemInfo* Tile(int itemId) {
        engine::Object* content = ShopItemController::Instance->content.Get();
        for (engine::Transform* t : content->transform().children())
            if (auto* info = t->object().GetComponent<ShopItemInfo>(); info && info->sopItem->ItemId == itemId) return info;
        return nullptr;
    }
    /// Shows the page and selects the item's tile through its click.
    ShopItemInfo* Select(int page, int itemId) {
        Shop()->openWitchPage(page);
        ShopItemInfo* tile = Tile(itemId);
        EXPECT_NE(tile, nullptr) << itemId;
        if (tile) tile->SetItemtoShowView();
        return tile;
    }
    bool Logged(const std::string& part) const {
        for (const auto& l : lines_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    ShopManager* hub_ = nullptr;
    std::vector<std::string> lines_;
    int logSink_ = 0;
};

// Skin 12 costs 500, skin 13 800, ball 2 300; ball 4 unlocks after five watched ads.
TEST_F(ShopPanels, PurchasesAndUnlocksSurviveARestart) {
    // bought is the result of the first BuyMode press, owned is whether the bag holds the item
    // after a restart. They differ where an item is had without paying.
    struct Case {
        const char* name;
        int gold;
        int page, itemId;
        int videoTimes;
        bool bought, owned;
        int goldAfter;
    };
    // 500 - 500 leaves 0; 799 is below 800, so nothing moves; an item already in the bag leaves
    // the 900 alone; five watched ads bring ball 4 into the bag while BuyMode returns false and
    // the 40 gold stay.
    const Case cases[] = {
        {"exact price", 500, 2, 12, 0, true, true, 0},
        {"one short", 799, 2, 13, 0, false, false, 799},
        {"already owned", 900, 1, 2, 0, false, true, 900},
        {"free unlock", 40, 1, 4, 5, false, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so skin 12 stays in the bag after the first. Rows therefore
        // need different items, and gold and video count are written afresh.
        Restart();
        Preferences::SetInt("Gold", c.gold);
        Preferences::SetInt("VideoTimes", c.videoTimes);
        if (std::string(c.name) == "already owned") {  // a prize, say
            ASSERT_TRUE(BagXMLloadManager::Instance->AddXML(*tumble::ShopXMLloadManager::GetShopItemByItemId(2)));
        }
        // Counted after the prize was added, so an equal size later shows that pressing buy made
        // no duplicate entry.
        const size_t bagBefore = BagXMLloadManager::BagItemList.size();
        Select(c.page, c.itemId);
        const bool bought = Shop()->BuyMode();
        EXPECT_EQ(bought, c.bought);
        EXPECT_FALSE(Shop()->BuyMode()) << "a second press never charges again";
        EXPECT_EQ(Preferences::GetInt("Gold"), c.goldAfter);
        if (std::string(c.name) == "one short") { EXPECT_TRUE(Shop()->tipPanel->activeSelf()); }
        if (std::string(c.name) == "already owned") { EXPECT_EQ(BagXMLloadManager::BagItemList.size(), bagBefore); }

        Restart();
        EXPECT_EQ(BagXMLloadManager::GetBagItem(c.itemId), c.owned);
        EXPECT_EQ(Preferences::GetInt("Gold"), c.goldAfter);
    }
}

TEST_F(ShopPanels, ABagThatCannotBeWrittenCostsNoGold) {
    tumble::StatisticalDataManager::InitManager();
    const auto netGold = [] { return tumble::StatisticalDataManager::instance->GetData<int>("gold"); };
    Preferences::SetInt("Gold", 600);
    Select(1, 2);  // ball 2: 300 gold
    // Fails the rename step and lets the others through, so the purchase cannot be stored and
    // gold, net gold and bag must all end as they were. Once the hook is cleared, the same
    // selection can be bought: 600 - 300 = 300.
    engine::Files::SetFaultHook([](std::string_view step) { return step != "rename"; });
    EXPECT_FALSE(Shop()->BuyMode());
    engine::Files::SetFaultHook({});
    EXPECT_EQ(Preferences::GetInt("Gold"), 600);
    EXPECT_EQ(netGold(), 0) << "the undone purchase is no spending";
    EXPECT_FALSE(BagXMLloadManager::GetBagItem(2));
    EXPECT_TRUE(Shop()->BuyMode());
    EXPECT_EQ(Preferences::GetInt("Gold"), 300);
    EXPECT_EQ(netGold(), -300) << "the price paid lowers the net gold";
    EXPECT_FALSE(Shop()->BuyMode()) << "owned now: 300 gold left would pay for it again";
    EXPECT_EQ(Preferences::GetInt("Gold"), 300);
}

// Pages map to separate keys: 1 to MyStageMode, 2 to MyPlayerMode, 3 to MyBallMode. Buying equips
// at once; items 11, 1 and 21 are worn without a purchase here, so they serve to switch away.
TEST_F(ShopPanels, SelectingAnOwnedItemEquipsItsKind) {
    Preferences::SetInt("Gold", 2000);
    Select(2, 12);
    ASSERT_TRUE(Shop()->BuyMode());
    Select(1, 2);
    ASSERT_TRUE(Shop()->BuyMode());
    EXPECT_EQ(Preferences::GetInt("MyPlayerMode"), 12);
    EXPECT_EQ(Preferences::GetInt("MyStageMode"), 2);
    Select(2, 11);
    Select(1, 1);
    EXPECT_EQ(Preferences::GetInt("MyPlayerMode"), 11);
    EXPECT_EQ(Preferences::GetInt("MyStageMode"), 1);
    EXPECT_TRUE(Tile(1)->InUseMark()->activeSelf());
    EXPECT_FALSE(Tile(2)->InUseMark()->activeSelf());
    // A tile not owned is shown but not worn.
    Select(2, 14);
    EXPECT_EQ(Preferences::GetInt("MyPlayerMode"), 11);
    // Third looks are picked, bought and worn the same way.
    Select(3, 22);
    ASSERT_TRUE(Shop()->BuyMode());
    Select(3, 21);
    EXPECT_EQ(Preferences::GetInt("MyBallMode"), 21);
    Select(3, 22);
    EXPECT_EQ(Preferences::GetInt("MyBallMode"), 22);
}

TEST_F(ShopPanels, PickingAnotherItemDuringATrialAsksAndThenEndsTheTrial) {
    // The wheel's skin trial: the old skin kept, the trial skin worn for three more matches.
    Preferences::SetInt("OldPlayerMode", 11);
    Preferences::SetInt("MyPlayerMode", 16);
    Preferences::SetInt("PlayerModeTimes", 4);
    Preferences::SetInt("Gold", 500);
    // With four times left the pick is held behind choosePanel. SureShowChange ends the trial and
    // completes the held pick, so item 12 can be bought without another click.
    Select(2, 12);
    EXPECT_TRUE(hub_->choosePanel->activeSelf());
    EXPECT_EQ(Preferences::GetInt("MyPlayerMode"), 16) << "nothing changes before the answer";
    hub_->SureShowChange();
    EXPECT_FALSE(hub_->choosePanel->activeSelf());
    EXPECT_EQ(Preferences::GetInt("PlayerModeTimes"), 0);
    EXPECT_EQ(Preferences::GetInt("OldPlayerMode"), 0) << "the menu must not bring the old skin back";
    EXPECT_EQ(Shop()->ShopItem->ItemId, 12);
    EXPECT_TRUE(Shop()->BuyMode());
    EXPECT_EQ(Preferences::GetInt("MyPlayerMode"), 12);

    // A ball trial in its last match: the tile is picked at once.
    Preferences::SetInt("OldStageMode", 1);
    Preferences::SetInt("MyStageMode", 5);
    Preferences::SetInt("StageModeTimes", 1);
    Select(1, 1);
    EXPECT_FALSE(hub_->choosePanel->activeSelf());
    EXPECT_EQ(Preferences::GetInt("MyStageMode"), 1);
}

TEST_F(ShopPanels, TheShopVideoCountsOnceWhenItHasPlayedToItsEnd) {
    Preferences::SetInt("VideoTimes", 2);
    Shop()->PlayerMc();
    Frames(60);
    EXPECT_EQ(Preferences::GetInt("VideoTimes"), 2) << "not when it starts";
    Shop()->CloseMc();
    Frames(400);
    EXPECT_EQ(Preferences::GetInt("VideoTimes"), 2) << "closed early: nothing";

    auto* video = Shop()->m_vdieo->GetComponentInChildren<engine::ui::VideoPlayer>(true);
    // Looping lets playback start over after the end, so the 720 frames check that one showing
    // adds one: 2 becomes 3, both saved and in the controller's field.
    video->isLooping = true;
    Shop()->PlayerMc();
    Frames(60 * 12);
    EXPECT_EQ(Preferences::GetInt("VideoTimes"), 3);
    EXPECT_EQ(Shop()->videoTimes, 3);
}

TEST_F(ShopPanels, TilesSitInFourColumnsWithPicturesFromInsideTheirFolder) {
    Shop()->openWitchPage(2);  // seven skins
    // Columns are 265 apart and rows 340 apart, so index 4 wraps to x 135 and y -205 - 340 = -545.
    const float xs[] = {135.0f, 400.0f, 665.0f, 930.0f, 135.0f};
    const float ys[] = {-205.0f, -205.0f, -205.0f, -205.0f, -545.0f};
    engine::Object* content = ShopItemController::Instance->content.Get();
    // No frame runs between opening the page and this count, so tiles of another page must already
    // be gone.
    ASSERT_EQ(content->transform().childCount(), 7);
    for (int i = 0; i < 5; ++i) {
        const engine::Vector3 p = content->transform().GetChild(i)->localPosition();
        EXPECT_FLOAT_EQ(p.x, xs[i]);
        EXPECT_FLOAT_EQ(p.y, ys[i]);
    }
    for (const char* bad : {"../../prefs", "/etc/passwd", "a/../../b", "..\\x", "C:\\x"}) {
        SCOPED_TRACE(bad);
        lines_.clear();
        EXPECT_EQ(ShopItemController::IconAsset("UIPic/", bad), "");
        EXPECT_TRUE(Logged("refused"));
    }
    EXPECT_EQ(ShopItemController::IconAsset("UIPic/", "BallImage1"), "UIPic/BallImage1");
    // Two dots inside a name are no parent step and subfolders are allowed, so searching the path
    // for two dots would refuse too much.
    EXPECT_EQ(ShopItemController::IconAsset("UIPic/", "balls/a..b"), "UIPic/balls/a..b");
}

}  // namespace
