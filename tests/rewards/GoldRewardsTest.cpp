/*
 * Exercises the lobby's gold payouts: parsing the award table, the panel paid for time away, the
 * pot that fills during play, the exchange of candy for gold, and the steering of coin particles.
 * Most tests build a fresh lobby around one hub, move time through a settable wall clock or
 * stepped frames, press the real buttons, then read balances back from preferences. Ad rewards
 * come from a scripted host, so a test decides whether and how often one arrives. Pot, play time
 * and award table are static state, so tests set the values they depend on first.
 */
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "TestWorld.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "lobby/TimerController.h"
#include "core/XmlLoader.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/WallClock.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "host/HostContract.h"
#include "host/OpenADController.h"
#include "host/RewardSlots.h"
#include "host/ScriptedHost.h"
#include "lobby/ShopManager.h"
#include "match/GoldSystemController.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "rewards/CandyToBuyGoldController.h"
#include "rewards/GoldAwardController.h"
#include "records/LoadAllGoldXML.h"
#include "records/LoadPlayerLevelXML.h"
#include "rewards/LobbyStartOrder.h"
#include "rewards/TimeAwardController.h"
#include "scenes/LobbyGold.h"

namespace {

using engine::Object;
using engine::Preferences;
using namespace tumble;

TEST(GoldTable, ReadsBothRulesSkipsOtherIdsAndKeepsWhatCameBeforeABadElement) {
    // Starts from a default table on each call, so values from an earlier parse cannot satisfy the
    // checks of a later one. The result is a copy, which keeps `full` intact when the static table
    // is reset for `cut`.
    const auto Read = [](const std::string& text) {
        LoadAllGoldXML::GoldData = AwardGoldData{};
        XmlLoader::ParseAndDeliver(text, [](pugi::xml_document& d) { LoadAllGoldXML::AnalyzingXML(d); }, "GoldAward.xml");
        return LoadAllGoldXML::GoldData;
    };
    const AwardGoldData full = Read(R"(<r>
        <a id="1" awadGold="5" awardTime="30" maxOfflineTime="900" minawardtime="60" doubleAward="2.5" maxOnLineTime="40"/>
        <a id="7" awadGold="99"/>
        <b id="2" minGold="4" maxGold="9"/>
        <a id="1" awadGold="6" awardTime="30" maxOfflineTime="900" minawardtime="60" doubleAward="3" maxOnLineTime="40"/>
    </r>)");
    EXPECT_EQ(full.awadGold, 6) << "the later element of an id wins";
    EXPECT_EQ(full.awardTime, 30);
    EXPECT_EQ(full.maxOfflineTime, 900);
    EXPECT_EQ(full.minawardtime, 60);
    EXPECT_FLOAT_EQ(full.doubleAward, 3.0f);
    EXPECT_EQ(full.maxOnLineTime, 40);
    EXPECT_EQ(full.minGold, 4);
    EXPECT_EQ(full.maxGold, 9);

    // The first element is applied before the unreadable minGold is met. The failing element is
    // dropped as a whole: its maxGold of 9 is readable, yet the range stays at 1 to 3.
    const AwardGoldData cut = Read(R"(<r>
        <a id="1" awadGold="5" awardTime="30" maxOfflineTime="900" minawardtime="60" doubleAward="2" maxOnLineTime="40"/>
        <b id="2" minGold="x" maxGold="9"/>
    </r>)");
    EXPECT_EQ(cut.awadGold, 5);
    EXPECT_EQ(cut.minGold, 1) << "a bad element leaves the coin range at its sound default";
    EXPECT_EQ(cut.maxGold, 3);
}

/// The lobby's gold rewards as the menu builds them, on a hub with its balance and tip, the app
/// clock on an injected wall clock, and the host's ad back-end through the scripted host.
class GoldRewards : public testutil::TestWorld {
protected:
    // The clock source, host, award table and medal list are in place before the lobby is built on
    // them. With this table each full 60 seconds away is worth 10 gold, up to 7200 seconds, and
    // the pot is capped at 100.
    void SetUp() override {
        TestWorld::SetUp();
        engine::WallClock::SetSource([this] { return now; });
        auto scripted = std::make_unique<ScriptedHost>();
        // The raw pointer has to be taken before the move below empties `scripted`. Tests use it
        // to script ad answers and count calls.
        host = scripted.get();
        HostApplication::Install(std::move(scripted));
        Object::Create(host::kAdObject)->AddComponent<OpenADController>();
        GameData::whichAdplatform = 3;
        LoadAllGoldXML::GoldData = AwardGoldData{.awadGold = 10, .awardTime = 60, .maxOfflineTime = 7200, .minGold = 1,
                                                 .maxGold = 3, .minawardtime = 300, .doubleAward = 2.5f,
                                                 .maxOnLineTime = 100};
        LoadAllGoldXML::loaded = true;
        // The saved level id 1 selects this entry, and its goldNum of 7 is what the pot gains per
        // step in the tests below.
        LoadPlayerLevelXML::madelList = {{.madelid = 1, .goldNum = 7}};
        Preferences::SetInt("MadelLevelId", 1);
        Object::Create("Order")->AddComponent<LobbyStartOrder>();
        Object* canvas = engine::ui::CreateCanvas("Canvas");
        hub = Object::Create("Hub")->AddComponent<ShopManager>();
        hub->My_Gold = engine::ui::CreateUiObject("Gold", &canvas->transform())->AddComponent<engine::ui::Text>();
        hub->My_Candy = engine::ui::CreateUiObject("Candy", &canvas->transform())->AddComponent<engine::ui::Text>();
        hub->tipsPanel = Object::Create("Tip");
        hub->tipText = Object::Create("TipText")->AddComponent<engine::ui::Text>();
        // Comes last because it takes the canvas and the hub, whose balance and tip texts are
        // already assigned by now. The panels the tests open are reached through the hub
        // afterwards.
        BuildLobbyGold(*canvas, *hub);
    }
    void TearDown() override {
        HostApplication::Install(nullptr);
        TestWorld::TearDown();
    }
    // Stores a last-seen time `seconds` before the injected clock, with a zero UTC offset. A
    // negative value puts it in the future, which is how a clock set back is simulated.
    void AwayFor(long long seconds) {
        Preferences::SetString("LastTime", TimerController::DateToText({now.unixMillis - seconds * 1000, 0}));
    }
    static engine::ui::Text* TextOf(Object* o) { return o ? o->GetComponent<engine::ui::Text>() : nullptr; }
    // Returns null when the path finds nothing, so callers can assert on it. A slash in the path
    // descends a level, as in "AwayLine/Time".
    static Object* Under(const engine::Handle<Object>& panel, const char* path) {
        engine::Transform* t = panel->transform().Find(path);
        return t ? &t->object() : nullptr;
    }
    // The fatal assertion leaves only this helper, not the calling test: a missing button is
    // recorded as a failure and the test carries on without the press.
    static void Press(const engine::Handle<Object>& panel, const char* name) {
        Object* o = Under(panel, name);
        ASSERT_NE(o, nullptr) << name;
        o->GetComponent<engine::ui::Button>()->Press();
    }
    TimeAwardController* Offline() { return hub->officeTimeAwardPanel->GetComponent<TimeAwardController>(); }
    GoldAwardController* Online() { return GoldAwardController::Instance.Get(); }
    std::string OnlineText() { return Online()->goldNumtext->text(); }
    int Gold() const { return Preferences::GetInt("Gold"); }

    // The clock source reads this member at each query, so changing it moves wall time at once.
    // Frames do not advance it; only play time follows the frames.
    engine::WallTime now{1'800'000'000'000LL, 0};
    ScriptedHost* host = nullptr;
    ShopManager* hub = nullptr;
};

TEST_F(GoldRewards, TheOfflinePanelOpensAboveTheMinimumAndPaysForTheCappedAwayTime) {
    struct Case {
        long long away;
        bool shown;
        const char* time;
        const char* gold;
        int boosted;
    };
    // Gold is the number of full 60-second periods times 10, and the boost multiplies by 2, the
    // whole part of 2.5. For 3725 seconds that is 62 periods, 620 gold and 1240 boosted; 50000
    // seconds is cut to 7200, giving 120 periods and 1200.
    const Case cases[] = {
        {299, false, "", "", 0},
        {300, false, "", "", 0},                      // exactly the minimum: no panel
        {605, true, "10分5秒", "+100", 200},           // the boost factor counts in whole times
        {3725, true, "1小时02分05秒", "+620", 1240},
        {50000, true, "2小时00分00秒", "+1200", 2400},  // counted up to maxOfflineTime
        {-5000, false, "", "", 0},                    // a clock set back is no time away
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.away);
        // Closes the panel left open by the previous case; otherwise a case that expects no panel
        // would still find it active.
        hub->officeTimeAwardPanel->SetActive(false);
        AwayFor(c.away);
        hub->OpenAwardPanel();
        EXPECT_TRUE(hub->AwardPanel->activeSelf());
        // The outer award panel opens whether or not there is an offer, so only the inner offline
        // panel tells the cases apart. This check is fatal because the texts below mean nothing
        // when the panel state is wrong.
        ASSERT_EQ(hub->officeTimeAwardPanel->activeSelf(), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(TextOf(Under(hub->officeTimeAwardPanel, "AwayLine/Time"))->text(), c.time);
        EXPECT_EQ(Offline()->goldaward->text(), c.gold);
        EXPECT_EQ(Offline()->DoubleNum, c.boosted);
    }
}

TEST_F(GoldRewards, TheNormalOfflineClaimPaysOnceAndRestartsTheAwayClock) {
    Preferences::SetInt("Gold", 30);
    AwayFor(605);
    hub->OpenAwardPanel();
    Offline()->goldaward->SetText("+99999");  // the claim pays the offer, not the text
    Press(hub->officeTimeAwardPanel, names::kOfflineGoldClaim);
    EXPECT_EQ(Gold(), 130);
    EXPECT_FALSE(hub->officeTimeAwardPanel->activeSelf());
    // Both claims are called directly, past the closed panel, to show that the offer itself is
    // used up and not merely hidden. The balance stays at 30 + 100.
    Offline()->GetNormolGoldAward();
    Offline()->GetDoubleGoldAward();
    EXPECT_EQ(Gold(), 130) << "an offer is paid once";

    // Moves the clock on by 10,000 seconds, far above the 300-second minimum. Without the away
    // time being cleared by the claim, this would open a second offer.
    now.unixMillis += 10'000'000;
    hub->OpenAwardPanel();
    EXPECT_FALSE(hub->officeTimeAwardPanel->activeSelf()) << "the away time counts from the next pause, not again";
    EXPECT_EQ(TimerController::_Instance()->GetOfflineTimeToInt(TimerController::TimeType::Second), 0);
}

TEST_F(GoldRewards, TheBoostedOfflineClaimPaysOnlyWhenItsAdRewardArrives) {
    Preferences::SetInt("Gold", 0);
    // A reward for slot 8 with no offer open pays nothing.
    EXPECT_TRUE(RewardSlots::Pay(TimeAwardController::kRewardSlot));
    EXPECT_EQ(Gold(), 0);

    // With this script the ad never reports back, so the panel must stay open and the offer unpaid
    // after the press.
    host->Script(host::kRewardedAd, {.answer = HostScript::Answer::Never});
    AwayFor(605);
    hub->OpenAwardPanel();
    // The offer is open this time, but its boost button has not been pressed. A reward on the slot
    // is therefore ignored and must not use up the offer, which is still claimed below.
    RewardSlots::Pay(TimeAwardController::kRewardSlot);
    EXPECT_EQ(Gold(), 0) << "no boost was asked for";
    Press(hub->officeTimeAwardPanel, names::kOfflineGoldBoost);
    Frames(20);
    EXPECT_EQ(host->CallCount(host::kRewardedAd), 1);
    EXPECT_EQ(Gold(), 0) << "asking for the ad pays nothing";
    EXPECT_TRUE(hub->officeTimeAwardPanel->activeSelf());

    // The unanswered request must not block a new one: the second press asks again, and this time
    // the reward is reported twice. The boosted offer of 2 times 100 is paid for the first report
    // only.
    host->Script(host::kRewardedAd, {.answer = HostScript::Answer::Twice});
    Press(hub->officeTimeAwardPanel, names::kOfflineGoldBoost);
    Frames(5);
    EXPECT_EQ(Gold(), 200) << "the doubled reward of one ad pays once";
    EXPECT_FALSE(hub->officeTimeAwardPanel->activeSelf());
    Offline()->GetNormolGoldAward();
    EXPECT_EQ(Gold(), 200);
}

TEST_F(GoldRewards, ThePotFillsEveryTenSecondsOfGameTimeUpToTheCap) {
    GoldAwardController::GoldNum = 98;
    Frames(1, 0.02f);  // the lobby's start: no play time yet, the pot stays
    EXPECT_EQ(OnlineText(), "98");
    // 250 frames of 0.02 seconds are 5 seconds, half of one 10-second fill. The pot changes only
    // when a fill completes, so it is still 98.
    Frames(250, 0.02f);
    EXPECT_NEAR(Online()->goldawardbutton->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(GoldAwardController::GoldNum, 98);
    // Brings the total just past 10 seconds, with a couple of frames to spare for rounding. The
    // step gives 98 + 7 = 105, which is cut to 100. Reaching the cap this way does not yet set
    // maxNum or turn the text red.
    Frames(252, 0.02f);
    EXPECT_EQ(GoldAwardController::GoldNum, 100) << "one step of 7, cut at the cap";
    EXPECT_EQ(Online()->goldNumtext->color(), engine::Color::White());
    EXPECT_FALSE(Online()->maxNum);
    Frames(502, 0.02f);
    EXPECT_EQ(GoldAwardController::GoldNum, 100);
    EXPECT_TRUE(Online()->maxNum) << "the next full fill marks the cap";
    EXPECT_EQ(Online()->goldNumtext->color(), engine::Color::Red());
    Frames(100, 0.02f);
    EXPECT_FLOAT_EQ(Online()->goldawardbutton->fillAmount(), 0.0f) << "the fill stops at the cap";
}

TEST_F(GoldRewards, TheLobbyStartWorksThePotOutFromThePlayTimeSinceTheLastClaim) {
    struct Case {
        float played;
        int pot;
        bool atCap;
    };
    // The pot is the number of full tens of seconds times 7, cut at 100. So 95 seconds give 9
    // steps and 63, 143 give 14 steps and 98, and 200 give 20 steps, 140 before the cut. Unlike
    // the frame-by-frame fill, this start sets maxNum in the same call that reaches the cap.
    for (const Case& c : {Case{95.0f, 63, false}, Case{143.0f, 98, false}, Case{200.0f, 100, true}}) {
        SCOPED_TRACE(c.played);
        GoldAwardController* button = Online();
        // Cleared for each case, so that the flag checked below comes from this start alone.
        button->maxNum = false;
        TimerController::PlayGameTime = c.played;
        button->RunLobbyStart();
        EXPECT_EQ(GoldAwardController::GoldNum, c.pot);
        EXPECT_EQ(OnlineText(), std::to_string(c.pot));
        EXPECT_EQ(button->maxNum, c.atCap);
        EXPECT_EQ(button->addGoldNum, 7);
    }
}

TEST_F(GoldRewards, TheNormalOnlineClaimPaysTheAmountTheClaimPanelOffered) {
    Preferences::SetInt("Gold", 10);
    // Play time has to be set before the first frame, because the lobby start in that frame turns
    // it into the pot: 9 full steps of 7 make the 63 offered below.
    TimerController::PlayGameTime = 95.0f;
    Frames(1);
    hub->OpenGetAwardPanel(1);
    ASSERT_TRUE(hub->GetAwardPanel->activeSelf());
    // The offer text is found by position, as the third child of the panel, so reordering the
    // panel's children breaks this check.
    EXPECT_EQ(TextOf(&hub->GetAwardPanel->transform().GetChild(2)->object())->text(), "+63");
    GoldAwardController::GoldNum = 70;  // the pot grows while the panel is open
    Press(hub->GetAwardPanel, names::kOnlineGoldClaim);
    EXPECT_FALSE(hub->GetAwardPanel->activeSelf());
    EXPECT_EQ(Gold(), 10) << "paid after the coin effect";
    // Gives the coin effect time to end, as the payment waits for it. The balance becomes 10 + 63,
    // the amount offered, although the pot had grown to 70; the whole pot is emptied all the same.
    Frames(40);
    EXPECT_EQ(Gold(), 73);
    EXPECT_EQ(GoldAwardController::GoldNum, 0);
    EXPECT_EQ(OnlineText(), "0");
    EXPECT_LT(TimerController::PlayGameTime, 1.0f) << "the play time starts again";

    // An empty pot is refused before the panel opens.
    hub->OpenGetAwardPanel(1);
    EXPECT_FALSE(hub->GetAwardPanel->activeSelf());
    EXPECT_EQ(hub->tipText->text(), "当前金币数量不足");
}

TEST_F(GoldRewards, TheOnlineAdClaimTriplesOnlyAfterItsAdRewardArrives) {
    Preferences::SetInt("Gold", 0);
    Frames(1);
    GoldAwardController::GoldNum = 40;
    hub->OpenGetAwardPanel(1);
    // An ad claim made without the ad pays the plain amount.
    Online()->GetGoldAward(1);
    Frames(40);
    EXPECT_EQ(Gold(), 40);

    // The reward is reported twice, yet must count as one ad and one payment. The offer is fixed
    // at 40 when the panel opens, so the later rise to 47 leaves the tripled amount at 120, not
    // 141.
    host->Script(host::kRewardedAd, {.answer = HostScript::Answer::Twice});
    GoldAwardController::GoldNum = 40;
    hub->OpenGetAwardPanel(1);
    GoldAwardController::GoldNum = 47;
    const int ads = Preferences::GetInt("VideoTimes");
    Press(hub->GetAwardPanel, names::kOnlineGoldTriple);
    Frames(3);
    EXPECT_FALSE(hub->GetAwardPanel->activeSelf());
    EXPECT_EQ(Gold(), 40) << "paid a second later";
    Frames(100);
    EXPECT_EQ(Gold(), 40 + 120) << "three times the amount offered, once";
    EXPECT_EQ(GoldAwardController::GoldNum, 0);
    EXPECT_EQ(Preferences::GetInt("VideoTimes"), ads + 1);
    // Repeats the paying step by hand after the claim is settled; with no offer left it must add
    // nothing.
    Online()->setGold();
    EXPECT_EQ(Gold(), 40 + 120) << "a claim's offer is paid once";
}

TEST_F(GoldRewards, ASecondClockInTheSceneDoesNotSpeedUpThePlayTime) {
    // PlayGameTime is static and shared by both clocks. If each added its frame time, the 50
    // frames below would count 2 seconds instead of 1.
    Object::Create("SecondClock")->AddComponent<TimerController>();
    TimerController::PlayGameTime = 0.0f;
    Frames(50, 0.02f);
    EXPECT_NEAR(TimerController::PlayGameTime, 1.0f, 0.05f);
}

class CandyExchange : public GoldRewards {
protected:
    CandyToBuyGoldController* Panel() { return hub->BuyGoldPanel->GetComponent<CandyToBuyGoldController>(); }
    // Setting the text runs the panel's input handling at once, so the clamped field and the gold
    // amount can be read straight after, without a frame in between.
    void Type(const std::string& text) { Panel()->InputText->SetText(text); }
};

TEST_F(CandyExchange, TheInputIsClampedToTheCandyHeldAndShowsTheGold) {
    Frames(1);
    hub->OpenBuyGoldPanel();
    struct Case {
        int candy;
        const char* typed;
        const char* field;
        const char* gold;
    };
    // Each candy buys 100 gold. Typing 8 while holding 5 is lowered to 5, and 0 is raised to 1.
    // With no candy held the typed 3 stays and still shows its price, and an empty field stays
    // empty and shows 0.
    for (const Case& c : {Case{5, "8", "5", "500"}, Case{5, "0", "1", "100"}, Case{0, "3", "3", "300"},
                          Case{5, "", "", "0"}}) {
        SCOPED_TRACE(c.typed);
        // The balance must be stored before typing, because the clamp compares against the candy
        // held at that moment.
        Preferences::SetInt("Candy", c.candy);
        Type(c.typed);
        EXPECT_EQ(Panel()->InputText->text(), c.field);
        EXPECT_EQ(Panel()->GoldNumText->text(), c.gold);
    }
}

TEST_F(CandyExchange, TheExactPriceExchangesAndOneCandyShortIsRefused) {
    Preferences::SetInt("Gold", 20);
    Preferences::SetInt("Candy", 5);
    StatisticalDataManager::InitManager();
    // The statistic starts at 8, apart from the balance of 5, so the check can tell subtraction
    // from copying: 8 - 5 leaves 3, while the balance drops to 0.
    StatisticalDataManager::instance->SetData("candy", "8");
    const auto candyStat = [] { return StatisticalDataManager::instance->GetData<int>("candy"); };
    Frames(1);
    hub->OpenBuyGoldPanel();
    ASSERT_TRUE(hub->BuyGoldPanel->activeSelf());
    Type("5");
    Press(hub->BuyGoldPanel, names::kBuyGoldExchange);
    EXPECT_EQ(Gold(), 520);
    EXPECT_EQ(Preferences::GetInt("Candy"), 0);
    EXPECT_EQ(candyStat(), 3) << "the candy exchanged comes off the candy statistic";

    Preferences::SetInt("Candy", 5);
    Type("5");
    // The field still says 5, since a balance change does not clamp it again. The press therefore
    // has to compare with the current balance, and refusing must leave gold, candy and statistic
    // untouched.
    Preferences::SetInt("Candy", 4);  // spent elsewhere since it was typed
    Press(hub->BuyGoldPanel, names::kBuyGoldExchange);
    EXPECT_EQ(Gold(), 520);
    EXPECT_EQ(Preferences::GetInt("Candy"), 4);
    EXPECT_EQ(hub->tipText->text(), "糖果不足!");
    EXPECT_EQ(candyStat(), 3);

    Press(hub->BuyGoldPanel, names::kBuyGoldClose);
    EXPECT_FALSE(hub->BuyGoldPanel->activeSelf());
}

// Candy gained is counted, the exchange takes what it spends off the count, and a restart keeps
// it off: the note the next start catches up from moved with the exchange.
TEST_F(CandyExchange, TheExchangeStaysOffTheCandyStatisticAcrossARestart) {
    StatisticalDataManager::InitManager();
    Frames(1);
    // Goes through the hub rather than writing the preference, so the gain also reaches the candy
    // statistic. The exchange then takes 3 from both, leaving 7.
    ASSERT_TRUE(hub->SetCandy(10));
    hub->OpenBuyGoldPanel();
    Type("3");
    Press(hub->BuyGoldPanel, names::kBuyGoldExchange);
    const auto candyStat = [] { return StatisticalDataManager::instance->GetData<int>("candy"); };
    ASSERT_EQ(Preferences::GetInt("Candy"), 7);
    ASSERT_EQ(Gold(), 300);
    EXPECT_EQ(candyStat(), 7);

    // Drops the preferences held in memory and the manager, so what is read next comes from what
    // was saved. The log capture opens before the manager starts again, in order to catch anything
    // it reports while loading.
    Preferences::Unload();
    StatisticalDataManager::ShutDown();
    engine::LogCapture log;
    StatisticalDataManager::InitManager();
    EXPECT_EQ(Preferences::GetInt("Candy"), 7);
    EXPECT_EQ(candyStat(), 7) << "the exchange is not given back at the next start";
    EXPECT_FALSE(log.Contains("stood at")) << "the record and its note agreed";
}

// The candy spent and the gold bought land in one write: whenever the file on disk is read while
// the exchange runs, it holds both balances as they were or both as they are now, so a stop
// in between never keeps the candy spent without the gold paid.
TEST_F(CandyExchange, TheCandySpentAndTheGoldBoughtReachTheDiskTogether) {
    Frames(1);
    ASSERT_TRUE(hub->SetCandy(10));
    hub->OpenBuyGoldPanel();
    Type("3");
    std::vector<std::pair<int, int>> seenOnDisk;  // (candy, gold) at each balance change
    // Runs inside the exchange at each balance change. Draining first makes the file hold every
    // write queued so far, so a candy write sent ahead of the gold would show up here as 7 candy
    // with 0 gold. The Gold key may be absent before the first payment and then counts as 0.
    Wallet::Subscription listening = Wallet::Listen([&](Currency, int) {
        engine::Files::DrainWrites();
        const auto text = engine::Files::ReadText(engine::Files::Join(engine::Files::WritableDir(), "prefs.json"));
        ASSERT_TRUE(text.has_value());
        const auto file = nlohmann::json::parse(*text);
        seenOnDisk.emplace_back(file["Candy"]["i"].get<int>(), file.contains("Gold") ? file["Gold"]["i"].get<int>() : 0);
    });
    Press(hub->BuyGoldPanel, names::kBuyGoldExchange);
    // One notice for the candy and one for the gold. The count also keeps the loop below from
    // passing on an empty list.
    ASSERT_EQ(seenOnDisk.size(), 2u);
    for (const auto& [candy, gold] : seenOnDisk) {
        EXPECT_TRUE((candy == 10 && gold == 0) || (candy == 7 && gold == 300))
            << "the file held candy " << candy << " with gold " << gold;
    }
    // Pending writes must land before the memory copy is dropped, so the final reads confirm the
    // balances stored on disk.
    engine::Files::DrainWrites();
    Preferences::Unload();
    EXPECT_EQ(Preferences::GetInt("Candy"), 7);
    EXPECT_EQ(Gold(), 300);
}

class CoinSteering : public testutil::TestWorld {};

TEST_F(CoinSteering, EachFrameCoversTheSpeedShareOfTheRemainingWay) {
    Object* effect = Object::Create("Effect");
    auto* ps = effect->AddComponent<engine::ParticleSystem>();
    // In world space the particle positions and the goal's position share one coordinate system,
    // so the expected values can be worked out directly.
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->Emit(2);
    std::vector<engine::Particle> parts;
    ps->GetParticles(parts);
    parts[0].position = {0.0f, 0.0f, 0.0f};
    parts[1].position = {10.0f, 5.0f, 0.0f};
    // `parts` is a separate vector, so the positions set above reach the system only through this
    // call.
    ps->SetParticles(parts);
    Object* goal = Object::Create("Goal");
    goal->transform().SetPosition({10.0f, 0.0f, 0.0f});

    std::vector<engine::Particle> buffer;
    // A share of 0.2 moves each coordinate a fifth of the way to the goal: x goes from 0 to 2 on
    // the way to 10, and y from 5 to 4 on the way to 0. The return value is the number of
    // particles handled.
    EXPECT_EQ(GoldSystemController::Steer(*ps, buffer, goal->transform(), 0.2f), 2);
    EXPECT_FLOAT_EQ(ps->particles()[0].position.x, 2.0f);
    EXPECT_FLOAT_EQ(ps->particles()[1].position.y, 4.0f);
}

}  // namespace
