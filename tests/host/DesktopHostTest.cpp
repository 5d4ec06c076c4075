/*
 * Checks the desktop host by its effects: the ad card that counts down and pays, the analytics
 * file and the answers to direct calls. An ad request goes through the bridge, puts up a card and
 * ends as an entry in paid, which the fixture's slot receivers fill. The card's time passes only
 * as a test steps frames.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "host/DesktopAdCard.h"
#include "host/DesktopHost.h"
#include "host/TallyManager.h"
#include "HostFixture.h"

using namespace tumble;
using hosttest::HostFixture;

namespace {

class Desktop : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The raw pointer is taken before Install receives ownership, so it is usable only while
        // this host stays installed.
        auto made = std::make_unique<DesktopHost>(DesktopHostSettings{3.0f, "analytics.log"});
        desktop = made.get();
        HostApplication::Install(std::move(made));
        // The scripted host is no longer the installed one, so no test here should reach for it.
        host = nullptr;
    }
    std::string Countdown() const {
        engine::Object* o = engine::Object::Find(std::string(DesktopAdCard::kObjectName) + "/Cover/Countdown");
        // A missing object or component reads as "(none)", which fails a comparison instead of
        // crashing.
        auto* text = o ? o->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "(none)";
    }
    DesktopHost* desktop = nullptr;
};

TEST_F(Desktop, TheAdCardCountsDownInRealTimeThenClosesWithItsReward) {
    OpenADController* bridge = MakeBridge();
    std::vector<AdOutcome> told;
    bridge->LoadAndShowRewardVedioAd(0, [&](AdOutcome o) { told.push_back(o); });
    ASSERT_NE(engine::Object::Find(DesktopAdCard::kObjectName), nullptr);
    EXPECT_NE(engine::Object::Find(std::string(DesktopAdCard::kObjectName) + "/Cover/Title"), nullptr);
    EXPECT_EQ(Countdown(), "3");
    engine::Time::SetTimeScale(0.0f);  // the game pauses behind the ad; the card's clock does not
    // These 60 frames leave 1.8 of the 3 s, shown rounded up as 2; after 145 frames 0.1 s is left
    // and still shows as 1.
    for (int i = 0; i < 60; ++i) Frame(0.02f);  // 1.2 s
    EXPECT_EQ(Countdown(), "2");
    for (int i = 0; i < 85; ++i) Frame(0.02f);  // 2.9 s
    EXPECT_EQ(Countdown(), "1");
    EXPECT_TRUE(paid.empty());
    for (int i = 0; i < 10; ++i) Frame(0.02f);  // 3.1 s
    EXPECT_EQ(paid, (std::vector<int>{0}));
    EXPECT_EQ(told, (std::vector<AdOutcome>{AdOutcome::Closed}));
    EXPECT_EQ(engine::Object::Find(DesktopAdCard::kObjectName), nullptr);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(Desktop, TheInterstitialCardClosesWithSlotSeven) {
    MakeBridge()->LoadAndShowFullScreenVedioAd(7);
    // 200 frames of 0.02 s make 4 s, past the card's 3 s.
    for (int i = 0; i < 200; ++i) Frame(0.02f);
    EXPECT_EQ(paid, (std::vector<int>{7}));
}

TEST_F(Desktop, AnalyticsLinesGoToAFileInTheWritableFolderWithoutTheKey) {
    engine::Object::Create("Tally")->AddComponent<TallyManager>();
    Frame();
    TallyManager::TallyStatistics("end_noboost_01", "2");
    TallyManager::TallyStatistics("task01", "");
    const auto text = engine::Files::ReadText(desktop->AnalyticsPath());
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "start channel=App Store\nlevel loading\nevent end_noboost_01 label=2\nevent task01\n");
    // An empty key would be found at position 0 of any text, so the search below needs a non-empty
    // one.
    EXPECT_FALSE(TallyManager::appkey.empty());
    EXPECT_EQ(text->find(TallyManager::appkey), std::string::npos);
}

// The analytics log is opened as the saved files are: a link at its name is not followed, a
// FIFO not waited on; one line says the run goes on without it, and the events after it try no more.
TEST_F(Desktop, AnalyticsGoOnWithoutALogThatIsALinkOrAFifo) {
    const std::string path = desktop->AnalyticsPath();
    const std::string target = path + "-elsewhere";
    ASSERT_TRUE(engine::Files::WriteAtomic(target, "keep me"));
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link" : "a FIFO");
        engine::LogCapture log;
        // symlink and mkfifo fail on an existing name, so the previous entry goes first; remove
        // deletes a link itself, not its target.
        std::remove(path.c_str());
        if (link) {
            ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0);
        } else {
            ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
        }
        // Each round needs a host that has not yet tried to open the log.
        DesktopHost fresh;
        fresh.SendEvent("task01", std::nullopt);
        fresh.SendEvent("task02", std::string("3"));
        EXPECT_EQ(log.Count("cannot append to " + path), 1);
        EXPECT_EQ(engine::Files::ReadText(target), "keep me");
    }
    std::remove(path.c_str());
}

TEST_F(Desktop, ASharesSucceedsAndAMethodTheHostLacksFails) {
    const HostCallResult share = desktop->Call(host::kShareFriend, {});
    EXPECT_TRUE(share.ok);
    // The call's result carries no share answer; that is queued as a message for the panel.
    EXPECT_EQ(HostApplication::TakeMessages(),
              (std::vector<HostMessage>{{host::kSharePanelObject, host::kShareAnswer, "ok"}}));
    EXPECT_FALSE(desktop->Call("orvaneGetCountry", {}).ok);
}

}  // namespace
