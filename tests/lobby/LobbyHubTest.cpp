/*
 * Checks a shop hub by calling its methods directly and reading back what they leave in
 * preferences, label texts, statistics and raised mission counters. Preferences are the shared
 * state: a test writes the starting balances or levels there, calls the hub, then compares. The
 * base fixture connects a recorder to the event centre before it builds the hub, and the mode
 * fixture adds a tree of entries reached by child position. The last test stands apart and feeds
 * XML rows straight to the shop item reader.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "TestWorld.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/LanguageTool.h"
#include "core/LoadGameModeXML.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "records/ShopItem.h"
#include "lobby/BalanceLabel.h"
#include "lobby/HubGoldPanels.h"
#include "lobby/ShopManager.h"
#include "records/StatisticalDataManager.h"
#include "records/LoadPlayerLevelXML.h"

namespace {

using engine::Object;
using engine::Preferences;
using tumble::ShopManager;

/// A hub with its two balance labels, the statistics and a recorder of the mission counters.
class LobbyHub : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        auto* events = Object::Create("Events")->AddComponent<tumble::EventCenter>();
        // Listens before the hub exists, so no counter the hub raises goes unrecorded. Both values
        // are kept as text, which is why the tests compare with strings such as "19" and "7".
        events->AddEventListener(tumble::kMissionCounterEvent, [this](const tumble::EventArg& p1, const tumble::EventArg& p2,
                                                           const tumble::EventArg&) {
            raised.emplace_back(p1.ToText(), p2.ToText());
        });
        // Has to run before the first Stat call, which reads through the static instance.
        tumble::StatisticalDataManager::InitManager();
        Object* canvas = engine::ui::CreateCanvas();
        hub = Object::Create("Hub")->AddComponent<ShopManager>();
        hub->My_Gold = engine::ui::CreateUiObject("Gold", &canvas->transform())->AddComponent<engine::ui::Text>();
        hub->My_Candy = engine::ui::CreateUiObject("Candy", &canvas->transform())->AddComponent<engine::ui::Text>();
        // As in the lobby: the labels follow the wallet.
        hub->My_Gold->object().AddComponent<tumble::BalanceLabel>()->currency = tumble::Currency::Gold;
        hub->My_Candy->object().AddComponent<tumble::BalanceLabel>()->currency = tumble::Currency::Candy;
    }
    // Reads the statistic as a whole number; the tests that use it count from 0.
    static int Stat(const char* field) { return tumble::StatisticalDataManager::instance->GetData<int>(field); }

    ShopManager* hub = nullptr;
    // Counter number and raised value, in the order of raising, so a test can check both the count
    // and the sequence.
    std::vector<std::pair<std::string, std::string>> raised;
};

TEST_F(LobbyHub, GainsAndSpendsChangeTheBalanceLabelAndSurviveARestart) {
    Preferences::SetInt("Gold", 30);
    Preferences::SetInt("Candy", 7);
    // The candy mission's running total. The gain of 5 raises it as 2 + 5 = 7 under number 19; the
    // later spend of 12 adds no second entry.
    Preferences::SetInt("OwnedCandyCount", 2);

    // Gold goes 30 + 120 - 100 = 50, while its statistic leaves out the opening 30 and ends at 20.
    EXPECT_TRUE(hub->SetGoldNum(120));
    EXPECT_TRUE(hub->SetGoldNum(-100));
    EXPECT_TRUE(hub->SetCandy(5));
    EXPECT_TRUE(hub->SetCandy(-12));  // down to exactly 0

    EXPECT_EQ(hub->My_Gold->text(), "50");
    EXPECT_EQ(hub->My_Candy->text(), "0");
    EXPECT_EQ(Stat("gold"), 20) << "the gold statistic counts what was gained less what was spent";
    EXPECT_EQ(Stat("candy"), 5 - 12) << "and so does the candy statistic";
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, std::string>>{{"19", "7"}}))
        << "only the gain counts for the candy mission";

    // Drops the values held in memory, so the reads below come from what was stored, as at a next
    // start.
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("Gold"), 50);
    EXPECT_EQ(Preferences::GetInt("Candy"), 0);
}

TEST_F(LobbyHub, ASpendBeyondTheBalanceIsRefusedAndChangesNothing) {
    Preferences::SetInt("Gold", 30);
    Preferences::SetInt("Candy", 4);
    // The balances were written straight to the preferences, so the hub is told of them first. The
    // labels then hold a known 30 and 4 that the refused spends must leave alone.
    hub->changedGoldNum();
    hub->changedCandyNum();

    EXPECT_FALSE(hub->SetGoldNum(-50));
    // One candy more than the 4 held: the nearest spend that must fail, next to the spend to
    // exactly 0 that passes above.
    EXPECT_FALSE(hub->SetCandy(-5));

    EXPECT_EQ(Preferences::GetInt("Gold"), 30);
    EXPECT_EQ(Preferences::GetInt("Candy"), 4);
    EXPECT_EQ(hub->My_Gold->text(), "30");
    EXPECT_EQ(hub->My_Candy->text(), "4");
    EXPECT_EQ(Stat("gold"), 0);
    EXPECT_EQ(Stat("candy"), 0);
    EXPECT_TRUE(raised.empty());
}

TEST_F(LobbyHub, AWatchedAdIsCountedAndTheOnlineGoldAdClosesTheClaim) {
    Preferences::SetInt("VideoTimes", 3);
    Preferences::SetInt("AdPlayedCount", 1);
    hub->GetAwardPanel = Object::Create("Claim");

    hub->PlayerMc(2);
    // Checked before the second call, so it is PlayerMc alone that closed the claim.
    EXPECT_FALSE(hub->GetAwardPanel->activeSelf());
    hub->addADCount();

    EXPECT_EQ(Preferences::GetInt("VideoTimes"), 5);
    // The statistic takes the new total, 3 + 2 = 5, and not the two ads counted here.
    EXPECT_EQ(Stat("advert"), 5);
    EXPECT_EQ(hub->whoIsOpen, 2);
    // Each ad raises the stored count plus one. This fixture only records the event and does not
    // store it, so AdPlayedCount stays 1 and both raises carry 2.
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, std::string>>{{"18", "2"}, {"18", "2"}}));
}

TEST_F(LobbyHub, AnEmptyOnlineGoldClaimIsRefusedWithATip) {
    struct Pot final : tumble::HubGoldPanels {
        int pot = 0;
        int OnlinePot() const override { return pot; }
        void GrantOnlineAdBonus() override {}
        void ClaimOnlinePot(int) override {}
        void OfferOffline(int) override {}
    };
    // The test keeps its own share of the pointer, so it can fill the pot after the hub has been
    // given the panels.
    const auto panels = std::make_shared<Pot>();
    hub->goldPanels = panels;
    hub->tipsPanel = Object::Create("Tip");
    hub->tipText = Object::Create("TipText")->AddComponent<engine::ui::Text>();
    Object* claim = Object::Create("Claim");
    // The hub gets no pointer to the amount text and must reach it through the claim's children;
    // these two fillers make it the third child.
    Object::Create("A", &claim->transform());
    Object::Create("B", &claim->transform());
    auto* amount = Object::Create("Amount", &claim->transform())->AddComponent<engine::ui::Text>();
    // Starts closed, so an open claim later can only come from OpenGetAwardPanel.
    claim->SetActive(false);
    hub->GetAwardPanel = claim;

    hub->OpenGetAwardPanel(1);
    EXPECT_FALSE(claim->activeSelf());
    EXPECT_EQ(hub->tipText->text(), "当前金币数量不足");

    panels->pot = 40;
    hub->OpenGetAwardPanel(1);
    EXPECT_TRUE(claim->activeSelf());
    EXPECT_EQ(amount->text(), "+40");
    EXPECT_EQ(hub->getAwardGold, 40) << "the claim keeps its amount, whatever the text shows";
}

// The ad notifications: an id means the ad is ready and the cover goes; the two closes pay the
// free candy and count the online gold's ad; closing the cover hides its card too.
TEST_F(LobbyHub, AdNotificationsClearTheCoverAndTheirClosesPay) {
    Object* cover = Object::Create("Cover");
    Object* card = Object::Create("Card", &cover->transform());
    hub->AdLoadPanel = cover;
    hub->GetAwardPanel = Object::Create("Claim");
    Preferences::SetInt("Candy", 3);
    Preferences::SetInt("VideoTimes", 0);

    ShopManager* shop = hub;
    // Both notifications must treat an id alike, so they run through the same checks.
    const std::function<void(const std::string&)> notices[] = {
        [shop](const std::string& id) { shop->OnAdLoaded(id); },
        [shop](const std::string& id) { shop->OnAwardAdLoaded(id); }};
    for (const auto& loaded : notices) {
        // Puts the cover and the flag back for each round; otherwise the second notification would
        // pass on what the first had done.
        cover->SetActive(true);
        hub->isAdLoaded = false;
        loaded("");
        EXPECT_TRUE(cover->activeSelf()) << "an empty id says nothing";
        EXPECT_FALSE(hub->isAdLoaded);
        loaded("4172903518820415");
        EXPECT_FALSE(cover->activeSelf());
        EXPECT_TRUE(hub->isAdLoaded);
    }

    // Pays one candy, 3 to 4, whereas the award ad's close below counts a video and shuts the
    // claim.
    hub->OnAdClosed("4172903518820415");
    EXPECT_EQ(Preferences::GetInt("Candy"), 4);
    hub->OnAwardAdclosed("4172903518820411");
    EXPECT_EQ(Preferences::GetInt("VideoTimes"), 1);
    EXPECT_FALSE(hub->GetAwardPanel->activeSelf());

    // The notifications above hid the cover, so it is shown again for the close to have something
    // to do.
    cover->SetActive(true);
    hub->CloseReawardAd();
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_FALSE(card->activeSelf());
}

// The test controls: a credit typed in, the one-map switch and a second localisation pass.
TEST_F(LobbyHub, TestControlsStoreOnlyAWholeCreditAboveZeroAndSwitchTheMapAndTheLanguagePass) {
    auto* typed = Object::Create("Credit")->AddComponent<engine::ui::Text>();
    hub->testingPlayerCrite = &typed->object();
    const struct {
        const char* text;
        int stored;
    } cases[] = {{"250", 250}, {"0", 250}, {"-3", 250}, {"12a", 250}, {"", 250}, {"1.5", 250}, {"7", 7}};
    // Differs from every expected value, so the first case passes only if 250 is really written.
    Preferences::SetInt("PlayerCredit", 99);
    // The cases share one stored value and depend on their order: after "250" the five refused
    // texts must leave 250 in place, and "12a" or "1.5" must not be cut down to 12 or 1. "7" then
    // shows that a good entry still replaces it.
    for (const auto& c : cases) {
        typed->SetText(c.text);
        hub->SetPlayerCrite();
        EXPECT_EQ(Preferences::GetInt("PlayerCredit"), c.stored) << c.text;
    }

    hub->SetMap1();
    EXPECT_EQ(tumble::GameData::radom, 2);

    // langTool puts its component on the object of this name, so the camera has to exist before
    // the call.
    Object* camera = Object::Create(tumble::names::kMainCamera);
    hub->langTool();
    EXPECT_NE(camera->GetComponent<tumble::LanguageTool>(), nullptr);
}

/// The mode chooser as the hub expects it: five entries, each with a lock cover (holding the
/// medal picture and its name), a "locked" tag and a new-mode marker; and the mode button with
/// its badge as child 6.
class ModeLocks : public LobbyHub {
protected:
    void SetUp() override {
        // Comes first because it creates the hub that receives the panel and the button below.
        LobbyHub::SetUp();
        tumble::LoadGameModeXML::AllGameMode.resize(4);
        // Medal level needed by each of the first four entries. The fifth, the random choice, has
        // no need of its own and opens along with the third.
        const int needs[4] = {0, 2, 4, 7};
        for (int i = 0; i < 4; ++i) tumble::LoadGameModeXML::AllGameMode[i].Madelid = needs[i];
        // Need 7 is left without a medal row on purpose, so that the fourth cover shows the case
        // with no name.
        tumble::LoadPlayerLevelXML::madelList = {{.madelid = 2, .madelname = "青铜II"}, {.madelid = 4, .madelname = "白银I"}};
        Object* chooser = Object::Create("Chooser");
        // The order of creation is the contract: child 0 of an entry is the cover, 1 the locked
        // tag, 2 the marker. The marker starts hidden, so seeing it means an unlock.
        for (int m = 0; m < 5; ++m) {
            Object* entry = Object::Create("Mode" + std::to_string(m + 1), &chooser->transform());
            Object* cover = Object::Create("Lock", &entry->transform());
            Object* medal = Object::Create("Medal", &cover->transform());
            Object::Create("Name", &medal->transform())->AddComponent<engine::ui::Text>();
            Object::Create("Locked", &entry->transform());
            Object::Create("Marker", &entry->transform())->SetActive(false);
        }
        Object* button = Object::Create("ModeButton");
        for (int i = 0; i < 7; ++i) Object::Create("c" + std::to_string(i), &button->transform());
        Badge(button)->SetActive(false);
        hub->GameModePanel = chooser;
        hub->GameModelChooseButton = button;
    }
    // Counts from 0, while the object names count from 1: Entry(1) is "Mode2".
    Object* Entry(int i) const { return &hub->GameModePanel->transform().GetChild(i)->object(); }
    Object* Cover(int i) const { return &Entry(i)->transform().GetChild(0)->object(); }
    std::string MedalName(int i) const {
        return Cover(i)->transform().GetChild(0)->GetChild(0)->object().GetComponent<engine::ui::Text>()->text();
    }
    static Object* Badge(Object* button) { return &button->transform().GetChild(6)->object(); }
    bool BadgeShown() const { return Badge(hub->GameModelChooseButton.Get())->activeSelf(); }
    // Sets the level and hides the badge before the hub looks, so BadgeShown tells what this one
    // refresh did. Unlocks from earlier refreshes are kept, which the repeat and fall cases rely
    // on.
    void Refresh(int medalLevel) {
        Preferences::SetInt("MadelLevelId", medalLevel);
        Badge(hub->GameModelChooseButton.Get())->SetActive(false);
        hub->GetModelLevelIsOpen();
    }
};

TEST_F(ModeLocks, TheMedalLevelOpensModesOnceAndAFallKeepsThemOpen) {
    // Level 3 meets the need of 2 but not those of 4 and 7, so only the second entry changes:
    // cover and tag go, marker and badge appear.
    Refresh(3);
    EXPECT_FALSE(Cover(1)->activeSelf()) << "survival opens at medal 2";
    EXPECT_TRUE(Cover(2)->activeSelf());
    EXPECT_EQ(MedalName(2), "白银I") << "the cover names the medal that opens the mode";
    EXPECT_TRUE(Cover(3)->activeSelf());
    EXPECT_TRUE(Cover(4)->activeSelf()) << "the random choice waits for the tower mode";
    EXPECT_TRUE(BadgeShown());
    EXPECT_FALSE(Entry(1)->transform().GetChild(1)->object().activeSelf());
    EXPECT_TRUE(Entry(1)->transform().GetChild(2)->object().activeSelf());

    Refresh(3);
    EXPECT_FALSE(BadgeShown()) << "the badge is shown once per unlock";

    Refresh(4);
    EXPECT_FALSE(Cover(2)->activeSelf());
    EXPECT_FALSE(Cover(4)->activeSelf());
    EXPECT_TRUE(BadgeShown());
    // The unlock is stored, which is how the mode can stay open when the level drops below its
    // need.
    EXPECT_EQ(Preferences::GetInt("GameModelCloset2"), 1);

    // Level 1 is under the needs 2 and 4 already met, so nothing may close again; need 7 was never
    // reached and its cover stays.
    Refresh(1);
    EXPECT_FALSE(Cover(1)->activeSelf()) << "a mode once opened stays open";
    EXPECT_FALSE(Cover(2)->activeSelf());
    EXPECT_FALSE(Cover(4)->activeSelf());
    EXPECT_TRUE(Cover(3)->activeSelf());
    EXPECT_EQ(MedalName(3), "") << "a need without a medal row gets the fallback picture and no name";
}

TEST_F(ModeLocks, OpeningTheChooserHidesTheBadge) {
    Refresh(2);
    // Level 2 just meets the need of 2, so the badge must be up; without this the check after
    // opening would prove nothing.
    ASSERT_TRUE(BadgeShown());
    hub->opeGamemodelPanel();
    EXPECT_FALSE(BadgeShown());
    EXPECT_TRUE(hub->GameModePanel->activeSelf());
}

}  // namespace

namespace {

TEST(BagIcons, AnIconFromTheDeviceCopyMustNameAFileInsideItsFolder) {
    struct Case {
        const char* icon;
        const char* kept;
    };
    // Only a plain name is kept; the rest read as an empty path. "ShopMode/Skin1" does not climb
    // out of the folder, yet its separator is enough to refuse it.
    const Case cases[] = {{"Skin12", "Skin12"}, {"../../secret", ""}, {"ShopMode/Skin1", ""},
                          {"C:\\\\x", ""},       {"..", ""},           {"", ""}};
    for (const Case& c : cases) {
        pugi::xml_document doc;
        pugi::xml_node bag = doc.append_child("Bag");
        // Fills the other attributes with readable values, so the icon path is the only thing that
        // differs between cases.
        for (const char* a : {"ItemId", "type", "needFactor", "cost", "neednum", "Head"}) bag.append_attribute(a) = "2";
        for (const char* a : {"Name", "desc", "HeadPath"}) bag.append_attribute(a) = "x";
        bag.append_attribute("iconPath") = c.icon;
        EXPECT_EQ(tumble::ShopItem::Read(bag, tumble::ShopItem::Source::Bag).iconPath, c.kept) << c.icon;
    }
}

}  // namespace
