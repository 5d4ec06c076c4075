/*
 * Drives ad requests from the moment a slot asks for an ad to the moment its reward is paid,
 * against a scripted host. A request goes through AdRequests, which picks a back-end by
 * GameData::whichAdplatform, or straight to the OpenADController bridge, which keeps it waiting
 * until the host's answer or the time limit. Answers arrive as posted messages with a JSON payload
 * and take effect when a frame runs. The fixture's paid list, the log, the host's call records and
 * the requester's callback show the result. Restart comes first in each table row, and scripts and
 * settings follow it.
 */
#include <optional>
#include <string>
#include <vector>

#include "core/MissionCounter.h"
#include "host/AdRequests.h"
#include "host/InitAdController.h"
#include "host/HostMessagePump.h"
#include "host/HostServices.h"
#include "host/WatchedAds.h"
#include "engine/Preferences.h"
#include "HostFixture.h"
#include "records/RecordsForHost.h"
#include "records/StatisticalDataManager.h"

using namespace tumble;
using hosttest::HostFixture;

namespace {

class AdSlots : public HostFixture {};

std::string Json(int slot) { return "{\"num\":" + std::to_string(slot) + "}"; }

// One rewarded request of slot 3 against each way the host may answer: what is paid, when the
// requester hears of it, and what is left waiting.
TEST_F(AdSlots, ARewardPaysOnceAgainstAWaitingRequestWhateverTheHostAnswers) {
    using A = HostScript::Answer;
    struct Case {
        const char* name;
        HostScript script;
        int frames;                      // frames of 0.02 s run after the request
        std::vector<int> paid;           // slots paid by then
        std::optional<AdOutcome> told;   // what the requester heard
        int waiting;                     // requests still waiting
        const char* logged;              // a line that must be in the log ("" for none)
    };
    // With frames of 0.02 s the limit of 1 s falls at frame 50: the silent host is still waited
    // for after 45 frames (0.9 s) and given up by 51 (1.02 s). The answer due at 1.5 s comes
    // within the 80 frames run, but after the request has ended, so it pays nothing.
    OpenADController::settings.requestTimeoutSeconds = 1.0f;
    // An unreadable payload, one for another slot or one out of range leaves the request waiting,
    // because it can't be matched to slot 3. A host without the method ends the request at once
    // with NotShown. The second of two answers finds nothing waiting and is only logged.
    const std::vector<Case> cases = {
        {"answers now", {A::Now}, 1, {3}, AdOutcome::Closed, 0, "CloseRewardVedioAdCallBack=   3"},
        {"answers twice", {A::Twice}, 2, {3}, AdOutcome::Closed, 0, "no ad request of slot 3 is waiting"},
        {"answers after 5 frames, seen at 4", {A::AfterFrames, 5}, 4, {}, std::nullopt, 1, ""},
        {"answers after 5 frames", {A::AfterFrames, 5}, 5, {3}, AdOutcome::Closed, 0, ""},
        {"answers after 0.5 s", {A::AfterSeconds, 0, 0.5f}, 30, {3}, AdOutcome::Closed, 0, ""},
        {"never answers, before the limit", {A::Never}, 45, {}, std::nullopt, 1, ""},
        {"never answers", {A::Never}, 51, {}, AdOutcome::TimedOut, 0, "got no answer in time"},
        {"answers after the limit", {A::AfterSeconds, 0, 1.5f}, 80, {}, AdOutcome::TimedOut, 0,
         "no ad request of slot 3 is waiting"},
        {"bad payload", {A::BadPayload, 0, 0.0f, "{\"num\":"}, 1, {}, std::nullopt, 1, "unreadable payload"},
        {"payload without num", {A::BadPayload, 0, 0.0f, "{\"slot\":3}"}, 1, {}, std::nullopt, 1,
         "unreadable payload"},
        {"payload with another slot", {A::BadPayload, 0, 0.0f, "{\"num\":4}"}, 1, {}, std::nullopt, 1,
         "no ad request of slot 4 is waiting"},
        {"payload out of range", {A::BadPayload, 0, 0.0f, "{\"num\":10}"}, 1, {}, std::nullopt, 1,
         "outside 0 to 9"},
        {"host lacks the method", {A::Missing}, 1, {}, AdOutcome::NotShown, 0, "callSdk error:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        host->Script(host::kRewardedAd, c.script);
        // The capture lives for one row, so a line logged by an earlier case can't satisfy this
        // one's check.
        engine::LogCapture log;
        OpenADController* bridge = MakeBridge();
        std::optional<AdOutcome> told;
        int toldCount = 0;
        bridge->LoadAndShowRewardVedioAd(3, [&](AdOutcome o) {
            told = o;
            ++toldCount;
        });
        for (int i = 0; i < c.frames; ++i) Frame();
        EXPECT_EQ(paid, c.paid);
        EXPECT_EQ(told, c.told);
        // The requester may hear nothing while its request waits, but must not hear twice, even
        // when the host answers twice or late.
        EXPECT_LE(toldCount, 1);
        EXPECT_EQ(bridge->PendingRequests(), c.waiting);
        // An empty string starts with the terminating zero, so rows that expect no log line skip
        // the check.
        if (*c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        }
    }
}

TEST_F(AdSlots, AnAnswerWithoutARequestOrOutOfRangePaysNothingButIsLogged) {
    MakeBridge();
    engine::LogCapture log;
    // Slot 4 is valid but nobody asked for it, while -1 and 12 are refused by the range check.
    // That is why the range line is counted twice and the waiting line names slot 4 alone.
    for (const char* payload : {"{\"num\":4}", "{\"num\":-1}", "{\"num\":12}"})
        HostApplication::Post({host::kAdObject, host::kAdClosed, payload});
    Frame();
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(log.Contains("CloseRewardVedioAdCallBack=   4"));
    EXPECT_TRUE(log.Contains("CloseRewardVedioAdCallBack=   12"));
    EXPECT_EQ(log.Count("outside 0 to 9"), 2);
    EXPECT_TRUE(log.Contains("no ad request of slot 4 is waiting"));
}

TEST_F(AdSlots, TwoRequestsOfOneSlotArePaidOneAnswerEach) {
    // The scripted host stays silent, so the three closes posted below are the only answers. Two
    // of them use up one request each and the third finds none left, giving two payments instead
    // of three.
    host->Script(host::kRewardedAd, {HostScript::Answer::Never});
    OpenADController* bridge = MakeBridge();
    bridge->LoadAndShowRewardVedioAd(1);
    bridge->LoadAndShowRewardVedioAd(1);
    for (int i = 0; i < 3; ++i) HostApplication::Post({host::kAdObject, host::kAdClosed, Json(1)});
    Frame();
    EXPECT_EQ(paid, (std::vector<int>{1, 1}));
    EXPECT_EQ(bridge->PendingRequests(), 0);
}

// A number in quotes is accepted when the whole string is an integer, so "7" reads as 7 but "7a"
// does not. Fractions, null, values too large for an int and anything that isn't an object with
// the member give an empty optional, which keeps a failed read apart from a real slot 0.
TEST_F(AdSlots, PayloadsAreReadAsAJsonObjectWithAWholeIntMember) {
    struct Case {
        const char* payload;
        std::optional<int> num;
    };
    const Case cases[] = {
        {"{\"num\":3}", 3},          {"{ \"num\" : 0 , \"x\":1}", 0}, {"{\"num\":\"7\"}", 7},
        {"{\"num\":3.5}", {}},        {"{\"num\":\"7a\"}", {}},         {"{\"num\":null}", {}},
        {"{\"num\":99999999999}", {}}, {"[3]", {}},                     {"3", {}},
        {"", {}},                     {"garbage", {}},                  {"{}", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(host::ReadIntMember(c.payload, "num"), c.num) << c.payload;
}

TEST_F(AdSlots, TheDispatchLogsSlotsItCannotPay) {
    MakeBridge();
    slots->At(2) = {};
    slots->At(5) = [] { return false; };  // its panel is not loaded
    engine::LogCapture log;
    // Calls the payment step directly with no request made, so slot 9 is paid here on the strength
    // of its receiver alone. An empty receiver, one that returns false and a slot outside the
    // range each leave a log line of their own.
    for (int slot : {2, 5, 10, -3, 9}) OpenADController::instance->CloseRewardVedioAdCallBack(slot);
    EXPECT_EQ(paid, (std::vector<int>{9}));
    EXPECT_TRUE(log.Contains("reward slot 2 has no receiver"));
    EXPECT_TRUE(log.Contains("reward slot 5: its receiver is not loaded"));
    EXPECT_TRUE(log.Contains("reward slot 10 is outside 0 to 9"));
    EXPECT_TRUE(log.Contains("reward slot -3 is outside 0 to 9"));
}

// Every slot under every setting, with and without the bridge object: which host method was
// asked for, which slots were paid at once, and whether the seven-day claim was doubled.
TEST_F(AdSlots, EachSettingRequestsEverySlotAsItsRowSays) {
    struct Row {
        int setting;
        bool bridge;
        const char* rewardedCalls;   // slots asked of the host as rewarded videos
        const char* fullScreenCalls; // slots asked as interstitials
        const char* paidAtOnce;
        bool doubled;
    };
    // Under setting 3 the bridge sends slot 7 as an interstitial and the others as rewarded
    // videos; without the bridge nothing is asked or paid. Setting 0 pays at once for each slot
    // except 8. Under settings 1 and 4 only slot 9 is paid at once.
    const Row rows[] = {
        {1, true, "", "", "9", true},
        {2, true, "", "", "", true},
        {3, true, "01234568 9", "7", "", true},
        {3, false, "", "", "", false},
        {0, true, "", "", "012345679", true},
        {4, false, "", "", "9", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("setting " + std::to_string(row.setting) + (row.bridge ? " with" : " without") + " the bridge");
        Restart();
        // Both methods are scripted to stay silent and no frame is run, so whatever lands in paid
        // during the loop was paid by the request itself.
        host->Script(host::kRewardedAd, {HostScript::Answer::Never});
        host->Script(host::kInterstitialAd, {HostScript::Answer::Never});
        GameData::whichAdplatform = row.setting;
        if (row.bridge) MakeBridge();
        bool doubled = false;
        std::string rewarded, fullScreen, atOnce;
        for (int slot = 0; slot < RewardSlots::kCount; ++slot) {
            AdRequest r;
            r.slot = slot;
            // The hook runs while the request is being made, not at the answer: with setting 3 and
            // the bridge the host never answers, yet the claim is marked as doubled.
            r.markDoubled = [&] { doubled = true; };
            const size_t before = paid.size();
            const AdRequestResult result = AdRequests::Request(std::move(r));
            // The result and the payment must agree in both directions: PaidAtOnce is returned
            // exactly when the paid list has grown by one entry.
            EXPECT_EQ(result == AdRequestResult::PaidAtOnce, paid.size() == before + 1) << "slot " << slot;
            if (paid.size() > before) atOnce += std::to_string(slot);
            if (result == AdRequestResult::Waiting) {
                EXPECT_EQ(OpenADController::instance->PendingRequests(slot), 1);
            }
        }
        for (const ScriptedHost::CallRecord& c : host->calls) {
            ASSERT_EQ(c.args.size(), 1u);
            // Slots are single digits, so appending them gives a readable string of slots in call
            // order that compares directly with the row.
            const std::string slot = std::to_string(std::get<int>(c.args[0]));
            if (c.method == host::kRewardedAd) rewarded += slot;
            if (c.method == host::kInterstitialAd) fullScreen += slot;
        }
        std::string expectRewarded = row.rewardedCalls;
        // The space in the expected string is only for reading and is removed before comparing.
        std::erase(expectRewarded, ' ');
        EXPECT_EQ(rewarded, expectRewarded);
        EXPECT_EQ(fullScreen, row.fullScreenCalls);
        EXPECT_EQ(atOnce, row.paidAtOnce);
        EXPECT_EQ(doubled, row.doubled);
    }
}

TEST_F(AdSlots, TheHostSettingReportsTheBoostAndTrophyRequestsEvenWithoutTheBridge) {
    GameData::whichAdplatform = 3;
    engine::Preferences::SetInt("MadelLevelId", 4);
    AdRequests::Request({0, "2", {}, {}});
    AdRequests::Request({2, "", {}, {}});
    AdRequests::Request({3, "", {}, {}});
    // The first event takes its label from the request's own text, "2", and the second takes it
    // from the MadelLevelId preference, 4. Three requests give two events, so one of them reports
    // nothing.
    EXPECT_EQ(host->analytics, (std::vector<std::string>{"event end_boost_01 label=2", "event trophy_ad_01 label=4"}));
    EXPECT_TRUE(host->calls.empty());
}

// No frame is run here, so each callback must come from inside Request itself. Three requests end
// with NotShown, while slot 9 under setting 1 is paid at once and therefore hears Closed.
TEST_F(AdSlots, ARequesterThatCannotBeServedIsToldAtOnce) {
    std::vector<AdOutcome> told;
    auto done = [&](AdOutcome o) { told.push_back(o); };
    GameData::whichAdplatform = 2;
    engine::LogCapture log;
    AdRequests::Request({0, "1", {}, done});
    EXPECT_TRUE(log.Contains("mediation ad back-end is not present"));
    GameData::whichAdplatform = 3;  // no bridge object
    AdRequests::Request({7, "", {}, done});
    GameData::whichAdplatform = 1;
    AdRequests::Request({0, "", {}, done});
    AdRequests::Request({9, "", {}, done});
    EXPECT_EQ(told, (std::vector<AdOutcome>{AdOutcome::NotShown, AdOutcome::NotShown, AdOutcome::NotShown,
                                            AdOutcome::Closed}));
}

// The result screen's way out: whatever the host does, the interstitial's requester hears back
// and can go on to the menu.
TEST_F(AdSlots, TheInterstitialAlwaysEndsSoTheResultScreenReachesTheMenu) {
    using A = HostScript::Answer;
    OpenADController::settings.requestTimeoutSeconds = 2.0f;
    for (A answer : {A::Now, A::Never, A::BadPayload, A::Missing}) {
        Restart();
        GameData::whichAdplatform = 3;
        host->Script(host::kInterstitialAd, {answer});
        MakeBridge();
        int toMenu = 0;
        AdRequests::Request({7, "", {}, [&](AdOutcome) { ++toMenu; }});
        // The 2 s limit is 100 frames of 0.02 s, so 110 frames leave room for a request that ends
        // only by timing out. The loop stops at the first callback, and the ten frames after it
        // would reveal a second one.
        for (int i = 0; i < 110 && toMenu == 0; ++i) Frame();
        EXPECT_EQ(toMenu, 1) << static_cast<int>(answer);
        for (int i = 0; i < 10; ++i) Frame();
        EXPECT_EQ(toMenu, 1);
    }
}

// Back-end 1 starts with the run's host services: its eight placements from the host settings
// once, however often the services are asked for, and its network's SDK only with setting 1.
TEST_F(AdSlots, BackEndOneStartsWithTheRunAndItsNetworkOnlyUnderSettingOne) {
    for (int setting : {1, 3}) {
        SCOPED_TRACE(setting);
        Restart();
        // The placement list is static and would carry over from the row before, so it is cleared
        // before the services are created.
        InitAdController::ResetStatics();
        GameData::whichAdplatform = setting;
        CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        Frame();
        // Asking for the services a second time must neither add the placements again, which would
        // make sixteen, nor start the network twice.
        CreateHostServices(std::make_shared<tumble::RecordsForHost>());
        Frame();
        EXPECT_EQ(host->CallCount(host::kSocialAdsInit), setting == 1 ? 1 : 0);
        ASSERT_EQ(InitAdController::rewardADid.size(), 8u);
        for (const std::string& id : InitAdController::rewardADid) EXPECT_TRUE(InitAdController::IsPlacementId(id)) << id;
        EXPECT_EQ(InitAdController::rewardADid.front(), "104738291056213_201847362950101") << "from the host settings";
    }
}

TEST_F(AdSlots, TheSocialNetworkSettingLogsItsPlacementListForTheFreeCandy) {
    GameData::whichAdplatform = 1;
    auto* placements = engine::Object::Create("Ads")->AddComponent<InitAdController>();
    // The fields are filled before the first frame, after which the static list is expected to
    // hold them. The first and last fields get different values so that the checks on both ends of
    // the list show its order.
    placements->rewardedAd1 = "100000000000001_200000000000001";
    placements->rewardedAd8 = "100000000000001_200000000000008";
    Frame();
    engine::LogCapture log;
    // This back-end has no ad to show for slot 5, so the request returns Nothing and leaves only
    // the placement list in the log.
    EXPECT_EQ(AdRequests::Request({5, "", {}, {}}), AdRequestResult::Nothing);
    EXPECT_TRUE(log.Contains("InitAdController.rewardADid:8"));
    EXPECT_TRUE(log.Contains("InitAdController.rewardADid[0]:100000000000001_200000000000001"));
    EXPECT_EQ(InitAdController::rewardADid.back(), "100000000000001_200000000000008");
}

TEST_F(AdSlots, AWatchedAdCountsInPreferencesStatisticsAndTheDailyCounter) {
    CreateHostServices(std::make_shared<tumble::RecordsForHost>());
    StatisticalDataManager::InitManager();
    // Different starting values keep the two counters apart: VideoTimes goes from 2 to 3, while
    // the daily counter goes from 5 to 6 and is sent as the event "18:6". The advert statistic
    // reads 3, the same as VideoTimes, and then 4 after the second call.
    engine::Preferences::SetInt("VideoTimes", 2);
    engine::Preferences::SetInt("AdPlayedCount", 5);
    std::vector<std::string> seen;
    events->AddEventListener(tumble::kMissionCounterEvent, [&](const EventArg& code, const EventArg& value, const EventArg&) {
        seen.push_back(code.ToText() + ":" + value.ToText());
    });
    WatchedAds::Count();
    EXPECT_EQ(engine::Preferences::GetInt("VideoTimes"), 3);
    EXPECT_EQ(StatisticalDataManager::instance->GetData<int>("advert"), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"18:6"}));
    WatchedAds::Count();
    EXPECT_EQ(StatisticalDataManager::instance->GetData<int>("advert"), 4);
}

// Every rewarded ad the host shows to its reward counts once as a watched ad: the slots whose
// receivers count it themselves (the result screen's fourfold claim, the online gold, the level
// award, the capsule draw) are left to them (the stand-in receivers here count nothing); the
// wheel, the free candy, the seven-day double, the offline gold and the mission box count at the
// close. An interstitial is no rewarded ad, and an ad whose slot nothing pays counts nothing.
TEST_F(AdSlots, EveryRewardedAdTheHostClosesCountsOnce) {
    struct Case {
        int slot;
        bool interstitial;
        bool receiver;  // a live receiver waits for the slot
        int counted;
    };
    const std::vector<Case> cases = {{0, false, true, 0}, {1, false, true, 0}, {2, false, true, 0},
                                     {3, false, true, 1}, {4, false, true, 0}, {5, false, true, 1},
                                     {6, false, true, 1}, {7, true, true, 0},  {8, false, true, 1},
                                     {9, false, true, 1}, {3, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot) + (c.receiver ? "" : " without a receiver"));
        Restart();
        // The receiver is replaced after Restart and before the request. It returns false, so the
        // ad closes without a payment, and the count must stay at 4.
        if (!c.receiver) slots->At(c.slot) = [] { return false; };  // its panel is gone
        engine::Preferences::SetInt("VideoTimes", 4);
        host->Script(c.interstitial ? host::kInterstitialAd : host::kRewardedAd, {HostScript::Answer::Now});
        OpenADController* bridge = MakeBridge();
        if (c.interstitial) bridge->LoadAndShowFullScreenVedioAd(c.slot);
        else bridge->LoadAndShowRewardVedioAd(c.slot);
        Frame();
        // The answer is handled in the first frame. The second gives a double payment or a double
        // count the chance to show.
        Frame();
        EXPECT_EQ(paid.size(), c.receiver ? 1u : 0u);
        // Starting from 4, a counted slot ends at 5. Slot 7 is paid but stays at 4, which shows
        // that payment and counting are separate decisions.
        EXPECT_EQ(engine::Preferences::GetInt("VideoTimes"), 4 + c.counted);
    }
}

}  // namespace
