#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "host/ScriptedHost.h"
#include "lobby/ShopItemController.h"
#include "lobby/ShopItemInfo.h"
#include "lobby/ShopManager.h"
#include "lobby/ShopStagePropController.h"
#include "records/ShopXMLloadManager.h"
#include "records/Wallet.h"
#include "rewards/awardItemInfo.h"
#include "scenes/Scenes.h"

namespace {

using engine::Object;
namespace names = tumble::names;

class LobbyHubScene : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::RegisterGameScenes();
    }
    static Object* At(const std::string& path) { return Object::Find(std::string(names::kCanvas) + "/" + path); }
    static std::string TextAt(const std::string& path) {
        Object* o = At(path);
        auto* t = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static void Press(const std::string& path) {
        Object* o = At(path);
        ASSERT_NE(o, nullptr) << path;
        o->GetComponent<engine::ui::Button>()->Press();
    }
};

TEST_F(LobbyHubScene, TheMenuShowsTheBalancesAndItsUpgradeButtonBuysASize) {
    engine::Preferences::SetInt("Gold", 500);
    engine::Preferences::SetInt("Candy", 9);
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "500");
    EXPECT_EQ(TextAt(std::string(names::kCandyBalance) + "/Num"), "9");
    EXPECT_TRUE(At(std::string(names::kSizeUpgradeButton) + "/RedDot")->activeSelf());

    Press(names::kSizeUpgradeButton);
    ASSERT_TRUE(At(names::kSizeUpgradePanel)->activeSelf());
    EXPECT_EQ(TextAt(std::string(names::kSizeUpgradePanel) + "/stageimage1/Percent"), "100%");
    Press(std::string(names::kSizeUpgradePanel) + "/" + names::kSizeUpgradeBuy);
    EXPECT_EQ(engine::Preferences::GetInt("stagemodelId"), 2);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "400") << "the lobby shows the charge";
    Frames(90);
    EXPECT_EQ(TextAt(std::string(names::kSizeUpgradePanel) + "/stageimage1/Percent"), "102.5%");

    Press(names::kOpenShopButton);
    EXPECT_TRUE(At(names::kShopLayout)->activeSelf());
    tumble::ShopManager::Instance->SetGoldNum(25);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), "425");

    // Each balance's rising change is drawn in its currency's colour.
    tumble::ShopManager::Instance->SetCandy(5);
    const auto rise = [](const char* balance) {
        engine::Transform& num = At(std::string(balance) + "/Num")->transform();
        return num.GetChild(num.childCount() - 1)->object().GetComponent<engine::ui::Text>();
    };
    ASSERT_EQ(rise(names::kCandyBalance)->text(), "+5");
    ASSERT_EQ(rise(names::kGoldBalance)->text(), "+25");
    const engine::Color candy = rise(names::kCandyBalance)->color(), gold = rise(names::kGoldBalance)->color();
    EXPECT_GT(gold.g, 0.8f);
    EXPECT_LT(candy.g, 0.6f) << "pink, not gold";
    EXPECT_GT(candy.b, 0.6f);
}

/// Left and right edges of an object's rectangle on the canvas.
std::pair<float, float> Span(const Object& o) {
    const auto corners = o.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {corners[0].x, corners[2].x};
}

// The grow button's label stands centred on the button, and beside the required medal, clear of
// it, while the player's medal tier is too low for the next size.
TEST_F(LobbyHubScene, TheGrowButtonsLabelIsCentredOrBesideTheRequiredMedal) {
    struct Case {
        int level;
        const char* label;
        bool medal;
    };
    // Level 5 of the packaged tables needs the silver tier, above the first medal level's.
    for (const Case& c : {Case{1, "放大", false}, Case{5, "才可变大", true}}) {
        SCOPED_TRACE(c.label);
        engine::Preferences::SetInt("Gold", 500);
        engine::Preferences::SetInt("MadelLevelId", 1);
        engine::Preferences::SetInt("stagemodelId", c.level);
        engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
        Frames(3);
        Press(names::kSizeUpgradeButton);
        const std::string button = std::string(names::kSizeUpgradePanel) + "/" + names::kSizeUpgradeBuy;
        ASSERT_EQ(TextAt(button + "/Label"), c.label);
        const auto [left, right] = Span(*At(button));
        const auto [labelLeft, labelRight] = Span(*At(button + "/Label"));
        Object* medal = At(button + "/Medal");
        ASSERT_EQ(medal != nullptr, c.medal);
        const float roomLeft = medal ? Span(*medal).second : left;
        EXPECT_NEAR((labelLeft + labelRight) / 2, (roomLeft + right) / 2, 1.0f);
        EXPECT_GE(labelLeft, roomLeft);
        EXPECT_LE(labelRight, right);
    }
}

// The award packs show pictures: every shown pack's icon carries a painted texture, even when
// the shop was never opened before the awards.
TEST_F(LobbyHubScene, TheLevelAwardPacksShowPaintedPictures) {
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    ASSERT_FALSE(tumble::ShopXMLloadManager::shopitemlist.empty());
    Press(names::kLevelAwardButton);
    Frames(2);
    int packs = 0;
    for (tumble::awardItemInfo* row : engine::World::FindAll<tumble::awardItemInfo>(true)) {
        Object* layout = row->AwardLayout();
        if (!layout) continue;
        SCOPED_TRACE(row->m_awarditem.ItemId);
        ++packs;
        Object* icon = &layout->transform().GetChild(0)->object();
        const engine::Sprite& picture = icon->GetComponent<engine::ui::Image>()->sprite();
        ASSERT_NE(picture.texture, nullptr) << picture.name;
        EXPECT_GT(picture.texture->width, 0);
    }
    EXPECT_GE(packs, 5);
}

// The hub's buttons report what the player opened: the shop, the size upgrade, a bought step
// with its price and the mode chooser.
TEST_F(LobbyHubScene, EachPanelOpenedFromItsButtonSendsItsAnalyticsEvent) {
    auto scripted = std::make_unique<tumble::ScriptedHost>();
    tumble::ScriptedHost* host = scripted.get();
    tumble::HostApplication::Install(std::move(scripted));
    engine::Preferences::SetInt("Gold", 500);
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);
    const auto sent = [host] {
        std::vector<std::string> lobby;
        for (const std::string& a : host->analytics)
            for (const char* id : {"locker01", "upgrade01", "selectmode01", "enlarge_01"})
                if (a.rfind(std::string("event ") + id, 0) == 0) lobby.push_back(a);
        return lobby;
    };
    Press(names::kOpenShopButton);
    Press(names::kSizeUpgradeButton);
    Press(std::string(names::kSizeUpgradePanel) + "/" + names::kSizeUpgradeBuy);
    Press(names::kChosseGameModeButton);
    EXPECT_EQ(sent(), (std::vector<std::string>{"event locker01", "event upgrade01", "event enlarge_01 label=100",
                                                "event selectmode01"}));
}

// Every balance label shows the balance while it is shown, whoever changed it: a shop purchase,
// and rewards, missions and purchases that change gold, candy or strength through the wallet
// without the label's owner.
TEST_F(LobbyHubScene, EveryBalanceLabelShowsTheStoredBalanceWhileShown) {
    engine::Preferences::SetInt("Gold", 5000);
    engine::Preferences::SetInt("Candy", 9);
    engine::Preferences::SetInt("MyStrength", 10);
    engine::Preferences::SetInt("MadelLevelId", 1);
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(3);

    // A purchase in the shop: the lobby shows what is left once the shop closes.
    Press(names::kOpenShopButton);
    Frames(2);
    auto* grid = tumble::ShopItemController::Instance.Get();
    ASSERT_NE(grid, nullptr);
    tumble::ShopItemInfo* forSale = nullptr;
    for (engine::Transform* tile : grid->content.Get()->transform().children()) {
        auto* info = tile->object().GetComponent<tumble::ShopItemInfo>();
        if (info && info->sopItem && info->sopItem->cost > 0 && info->sopItem->cost <= 5000 && !info->sopItem->isBuy)
            forSale = info;
    }
    ASSERT_NE(forSale, nullptr);
    forSale->SetItemtoShowView();
    At(names::kShopLayout)->GetComponent<tumble::ShopStagePropController>()->BuyMode();
    const int left = engine::Preferences::GetInt("Gold");
    ASSERT_EQ(left, 5000 - forSale->sopItem->cost);
    Frames(1);
    EXPECT_EQ(TextAt(std::string(names::kShopLayout) + "/goldplane/Gold"), std::to_string(left));
    Press(std::string(names::kShopLayout) + "/CloseButton");
    Frames(1);
    EXPECT_EQ(TextAt(std::string(names::kGoldBalance) + "/Num"), std::to_string(left));

    // Balances changed behind the labels' owners' backs, each label checked where the player sees it.
    tumble::Wallet::Set(tumble::Currency::Gold, 200);
    tumble::Wallet::Set(tumble::Currency::Candy, 3);
    tumble::Wallet::Set(tumble::Currency::Strength, 42);
    struct Shown {
        const char* opens;  ///< the button that shows the label, "" for the lobby itself
        std::string label;
        const char* balance;
    };
    const Shown labels[] = {
        {"", std::string(names::kGoldBalance) + "/Num", "200"},
        {"", std::string(names::kCandyBalance) + "/Num", "3"},
        {"", std::string(names::kStrengthMeter) + "/Num", "42"},
        {names::kSizeUpgradeButton, std::string(names::kSizeUpgradePanel) + "/Gold", "200"},
        {names::kOpenShopButton, std::string(names::kShopLayout) + "/goldplane/Gold", "200"},
    };
    for (const Shown& shown : labels) {
        SCOPED_TRACE(shown.label);
        if (*shown.opens) Press(shown.opens);
        Frames(1);
        EXPECT_EQ(TextAt(shown.label), shown.balance);
    }
}

// The statistics overlay opens from its button with readable values and closes from its own
// close button.
TEST_F(LobbyHubScene, TheStatisticsOverlayReadsAsAPlayerReadsItAndCloses) {
    engine::SceneManager::LoadSceneImmediate(names::kMenuIndex);
    Frames(30);  // the online clock counts fractions of seconds
    Press(names::kDataPanelButton);
    ASSERT_NE(At(names::kDataPanel), nullptr);
    const std::string shown = TextAt(std::string(names::kDataPanel) + "/Text") + TextAt(std::string(names::kDataPanel) + "/Text2");
    EXPECT_NE(shown.find("在线时间:"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("null"), std::string::npos) << shown;
    EXPECT_EQ(shown.find('.'), std::string::npos) << "no raw decimals: " << shown;
    Press(std::string(names::kDataPanel) + "/" + names::kCloseButton);
    EXPECT_EQ(At(names::kDataPanel), nullptr) << "closed";
}

}  // namespace
