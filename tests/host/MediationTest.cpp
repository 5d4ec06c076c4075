#include <memory>
#include <string>
#include <vector>

#include "core/GameData.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "host/AdRequests.h"
#include "host/DesktopAdCard.h"
#include "host/DesktopHost.h"
#include "host/JavaBridge.h"
#include "host/OrvaneSDKInitialization.h"
#include "HostFixture.h"

using namespace tumble;
using hosttest::HostFixture;
using Show = PublisherSdkScript::Show;

namespace {

class Mediation : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        Make();
    }
    /// The back-end on its object and a cover, started, with setting 2.
    void Make() {
        GameData::whichAdplatform = 2;
        sdk = engine::Object::Create(host::kMediationObject)->AddComponent<OrvaneSDKInitialization>();
        cover = engine::Object::Create("Cover");
        cover->SetActive(false);
        outcomes.clear();
        Frame();
    }
    void Again() {
        Restart();
        Make();
    }
    AdRequestResult Ask(int slot) {
        AdRequest r;
        r.slot = slot;
        r.loadingPanel = cover;
        r.done = [this](AdOutcome o) { outcomes.push_back(o); };
        return AdRequests::Request(std::move(r));
    }
    int Shows() const {
        int n = 0;
        for (const std::string& c : host->sdk.adCalls) n += c.ends_with(" show") ? 1 : 0;
        return n;
    }
    /// Real seconds in frames of 0.05 s.
    void Seconds(float s) {
        for (int n = static_cast<int>(s / 0.05f + 0.5f); n > 0; --n) Frame(0.05f);
    }

    OrvaneSDKInitialization* sdk = nullptr;
    engine::Object* cover = nullptr;
    std::vector<AdOutcome> outcomes;
};

// The ad is shown at the first readiness check that finds it ready: at once without the cover,
// or at a poll step once a second behind the cover; its close pays 0.4 s later, once.
TEST_F(Mediation, ARequestShowsAtTheFirstReadyPollAndPaysFourTenthsAfterTheClose) {
    struct Case {
        int readyAtPoll;  // the n-th "isReady" answers true (1: the request's own check)
        float shownAt;    // s after the request
        bool coverShown;
    };
    const std::vector<Case> cases = {{1, 0.0f, false}, {2, 0.0f, false}, {5, 3.0f, true}, {10, 8.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("ready at poll " + std::to_string(c.readyAtPoll));
        Again();
        host->sdk.script.readyAtPoll = c.readyAtPoll;
        AdRequests::Preload(4);
        EXPECT_EQ(Ask(4), AdRequestResult::Waiting);
        EXPECT_EQ(cover->activeSelf(), c.readyAtPoll > 2) << "the cover shows only while the ad is not ready";
        bool coverSeen = cover->activeSelf();
        float t = 0.0f;
        while (Shows() == 0 && t < 12.0f) {
            Seconds(0.05f);
            t += 0.05f;
            coverSeen = coverSeen || cover->activeSelf();
        }
        ASSERT_EQ(Shows(), 1);
        EXPECT_NEAR(t, c.shownAt, 0.11f);
        EXPECT_EQ(coverSeen, c.coverShown);
        EXPECT_FALSE(cover->activeSelf());

        Frame(0.05f);  // the close reaches the main thread
        Seconds(0.3f);
        EXPECT_TRUE(paid.empty()) << "paid before 0.4 s";
        Seconds(0.15f);
        EXPECT_EQ(paid, std::vector<int>{4});
        EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::Closed});
        Seconds(2.0f);
        EXPECT_EQ(paid, std::vector<int>{4}) << "one close pays once";
    }
}

// Two ads closing within 0.4 s each pay their own slot once.
TEST_F(Mediation, TwoClosesWithinTheDelayEachPayOnce) {
    AdRequests::Preload(4);
    AdRequests::Preload(2);
    Ask(4);
    Frame(0.05f);
    Ask(2);
    Frame(0.05f);
    EXPECT_TRUE(paid.empty());
    Seconds(1.0f);
    EXPECT_EQ(paid, (std::vector<int>{4, 2}));
    EXPECT_EQ(outcomes, (std::vector<AdOutcome>{AdOutcome::Closed, AdOutcome::Closed}));
}

// A rewarded video pays only after its reward signal; the interstitial needs none.
TEST_F(Mediation, ARewardedAdClosedBeforeItsRewardPaysNothing) {
    host->sdk.script.show = Show::CloseEarly;
    AdRequests::Preload(6);
    AdRequests::Preload(7, 2);
    Ask(6);
    Seconds(1.0f);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::Unrewarded});
    Ask(7);
    Seconds(1.0f);
    EXPECT_EQ(paid, std::vector<int>{7});
}

// The result screen's interstitial that never becomes ready gives up after nine seconds and
// still goes back to the menu (slot 7's receiver).
TEST_F(Mediation, AnInterstitialNeverReadyReturnsToTheMenuAfterNineSeconds) {
    host->sdk.script.readyAtPoll = 0;
    AdRequests::Preload(7, 2);
    Ask(7);
    EXPECT_TRUE(cover->activeSelf());
    Seconds(8.8f);
    EXPECT_TRUE(paid.empty());
    EXPECT_TRUE(cover->activeSelf());
    Seconds(0.4f);
    EXPECT_EQ(paid, std::vector<int>{7});
    EXPECT_FALSE(cover->activeSelf());
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::TimedOut});
    EXPECT_FALSE(sdk->Polling());
    EXPECT_EQ(Shows(), 0);
}

// Slots 1 and 8, and 5 and 9, share a placement: the request's suffix tells them apart. The
// wheel (3), the free candy (5), the offline gold (8) and the mission box (9) count their watched
// ad here (the others in their receivers, stand-ins here). A rewarded ad that never loads
// gives up without paying.
TEST_F(Mediation, SharedPlacementsPayTheRequestedSlotAndTheWheelAndCandyCountTheirAd) {
    struct Case {
        int slot;
        int paidSlot;
        bool counted;
    };
    const std::vector<Case> cases = {{8, 8, true}, {1, 1, false}, {9, 9, true}, {5, 5, true},
                                     {3, 3, true},  {0, 0, false}, {2, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("slot " + std::to_string(c.slot));
        Again();
        const int before = engine::Preferences::GetInt("VideoTimes");
        AdRequests::Preload(c.slot);
        Ask(c.slot);
        Seconds(1.0f);
        EXPECT_EQ(paid, std::vector<int>{c.paidSlot});
        EXPECT_EQ(engine::Preferences::GetInt("VideoTimes") - before, c.counted ? 1 : 0);
    }
    Again();
    Ask(4);  // never preloaded: never ready
    Seconds(10.0f);
    EXPECT_TRUE(paid.empty());
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::TimedOut});
}

// A panel that preloads a placement another panel already prepared keeps the first ad object.
TEST_F(Mediation, EachPlacementHasOneAdObject) {
    AdRequests::Preload(1);
    AdRequests::Preload(8);  // the same placement
    AdRequests::Preload(1);
    int inits = 0;
    for (const std::string& c : host->sdk.adCalls) inits += c.ends_with(" init") ? 1 : 0;
    EXPECT_EQ(inits, 1);
    EXPECT_EQ(sdk->AllRewarded.size(), 1u);
}

// An ad shown that never closes ends its request after the limit; a close after that pays nothing.
TEST_F(Mediation, AShownAdThatNeverClosesEndsItsRequest) {
    host->sdk.script.show = Show::Never;
    AdRequests::Preload(6);
    Ask(6);
    Seconds(OrvaneSDKInitialization::settings.shownAdLimitSeconds + 0.5f);
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::TimedOut});
    EXPECT_EQ(sdk->OpenRequests(), 0u);
    sdk->CloseADHandler("late", "rewarded", OrvaneSDKInitialization::PlatformADsId[6], true);
    Seconds(1.0f);
    EXPECT_TRUE(paid.empty());
}

// The SDK's own thread: the listener's calls wait for the main thread and pay as usual.
TEST_F(Mediation, AdEventsFromTheSdkThreadPayOnTheMainThread) {
    host->sdk.script.callFromOtherThread = true;
    AdRequests::Preload(6);
    Ask(6);
    EXPECT_GT(MainThreadCalls::Waiting(), 0u);
    Seconds(1.0f);
    EXPECT_EQ(paid, std::vector<int>{6});
}

TEST_F(Mediation, WithoutTheBackEndARequestEndsAtOnce) {
    Restart();
    GameData::whichAdplatform = 2;
    AdRequest r;
    r.slot = 4;
    r.done = [this](AdOutcome o) { outcomes.push_back(o); };
    EXPECT_EQ(AdRequests::Request(std::move(r)), AdRequestResult::Nothing);
    EXPECT_EQ(outcomes, std::vector<AdOutcome>{AdOutcome::NotShown});
}

// On the desktop the mediation ad plays as the ad card and pays when its count ends.
TEST_F(Mediation, TheDesktopHostPlaysAMediationAdAsItsCard) {
    Restart();
    HostApplication::Install(std::make_unique<DesktopHost>(DesktopHostSettings{2.0f, "analytics.log"}));
    Make();
    AdRequests::Preload(4);
    Ask(4);
    EXPECT_NE(engine::Object::Find(DesktopAdCard::kObjectName), nullptr);
    Seconds(1.5f);
    EXPECT_TRUE(paid.empty());
    Seconds(1.5f);
    EXPECT_EQ(paid, std::vector<int>{4});
    EXPECT_EQ(engine::Object::Find(DesktopAdCard::kObjectName), nullptr);
}

}  // namespace
