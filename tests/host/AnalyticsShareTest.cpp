/*
 * Covers what the game reports to the analytics service and how sharing earns its daily reward.
 * The analytics tests read the scripted host's record of events while changing the back-end
 * setting, the switch and the settings file that holds the key. The share tests press the buttons
 * of one controller, let a frame deliver the host's answer to the panel, and then look at the
 * lobby's armed flag, the TodayShare preference and the reward texts. Button and panel share state
 * through the lobby and that preference.
 */
#include <filesystem>
#include "SourceData.h"
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Files.h"
#include "engine/Preferences.h"
#include "host/MessengerLoadImageController.h"
#include "host/MessengerPanelController.h"
#include "host/TallyManager.h"
#include "HostFixture.h"

using namespace tumble;
using hosttest::HostFixture;

namespace {

class Analytics : public HostFixture {};

TEST_F(Analytics, EventsAreSentOnlyWithTheHostSettingAndTheSwitchOn) {
    struct Case {
        int setting;
        bool enabled;
        const char* param;
        const char* sent;  // "" for nothing sent
    };
    // An empty parameter leaves the label out, but a single space is sent as a label, so only the
    // empty string counts as no label. Settings other than 3 send nothing even with the switch on.
    const Case cases[] = {
        {3, true, "", "event task01"},
        {3, true, " ", "event task01 label= "},
        {3, true, "好友", "event task01 label=好友"},
        {3, false, "2", ""},
        {1, true, "2", ""},
        {2, true, "2", ""},
        {0, true, "", ""},
    };
    for (const Case& c : cases) {
        host->analytics.clear();
        GameData::whichAdplatform = c.setting;
        TallyManager::isEnable = c.enabled;
        TallyManager::TallyStatistics("task01", c.param);
        const std::vector<std::string> expected = *c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{};
        EXPECT_EQ(host->analytics, expected) << "setting " << c.setting << " enabled " << c.enabled;
    }
}

TEST_F(Analytics, TheServiceStartsWithTheConfiguredKeyWhichNoLogLineShows) {
    engine::LogCapture log;
    engine::Object::Create("Tally")->AddComponent<TallyManager>();
    // The component starts in this frame and records two entries, the start with its key and the
    // first level. The pause, resume and end entries checked further down therefore begin at index
    // 2.
    Frame();
    ASSERT_EQ(host->analytics.size(), 2u);
    const std::string key = TallyManager::appkey;
    EXPECT_TRUE(TallyManager::IsSoundKey(key));
    EXPECT_EQ(host->analytics[0], "start " + key + " App Store");
    EXPECT_EQ(host->analytics[1], "level loading");
    engine::World::Pause(true);
    engine::World::Pause(false);
    engine::World::Quit();
    EXPECT_EQ(std::vector<std::string>(host->analytics.begin() + 2, host->analytics.end()),
              (std::vector<std::string>{"pause", "resume", "end"}));
    // Goes through the whole log from before the component was created until after Quit, so a key
    // written at any stage of the run would be found.
    for (const engine::LogRecord& r : log.Records()) EXPECT_EQ(r.message.find(key), std::string::npos) << r.message;
}

TEST_F(Analytics, OtherSettingsNeverStartTheService) {
    GameData::whichAdplatform = 1;
    engine::Object::Create("Tally")->AddComponent<TallyManager>();
    Frame();
    engine::World::Pause(true);
    engine::World::Quit();
    EXPECT_TRUE(host->analytics.empty());
    // Under another setting the key isn't kept either, so appkey stays empty as well as the record
    // of events.
    EXPECT_TRUE(TallyManager::appkey.empty());
}

TEST_F(Analytics, ABrokenKeySettingIsLoggedWithoutItsTextAndStartsNothing) {
    const struct {
        const char* file;
        const char* logged;
    } cases[] = {
        {nullptr, "no analytics settings"},
        {"<HostSettings><analytics appkey=\"0123456789abcdef0123456\"/></HostSettings>", "not 24 lowercase"},
        {"<HostSettings><analytics appkey=\"0123456789ABCDEF01234567\"/></HostSettings>", "not 24 lowercase"},
        {"<HostSettings><analytics appkey=\"0123456789abcdef01234567", "do not parse"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        testutil::TempDir data;
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before ReadKey opens the file.
        if (c.file) std::ofstream(data.File(TallyManager::kSettingsFile)) << c.file;
        engine::Files::SetDataDir(data.path());
        engine::LogCapture log;
        EXPECT_EQ(TallyManager::ReadKey(), "");
        EXPECT_TRUE(log.Contains(c.logged));
        // Looks for a piece from the middle of the key, so a message that quotes only part of it
        // fails too.
        for (const engine::LogRecord& r : log.Records()) EXPECT_EQ(r.message.find("cdef0123"), std::string::npos);
    }
}

// The key is configuration: no source file of the game holds a string of its form.
TEST(AnalyticsKey, NoSourceFileHoldsAnAnalyticsKey) {
    const std::regex keyLike("\"[0-9a-f]{24}\"");
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(testutil::SourceDataDir()) + "/../src")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        EXPECT_FALSE(std::regex_search(text.str(), keyLike)) << entry.path();
    }
    // A tree with no files in it would pass the search without checking anything, so at least one
    // file must have been read.
    EXPECT_GT(files, 0);
}

class Share : public HostFixture {
protected:
    void SetUp() override {
        HostFixture::SetUp();
        // The object carries the name that the host addresses its share answers to, which is how a
        // delivered answer finds the panel.
        panelObject = engine::Object::Create(host::kSharePanelObject);
        panel = panelObject->AddComponent<MessengerPanelController>();
        panel->lobby = lobby;
        for (engine::Object** o : {&panel->shareText, &panel->shareImage, &panel->shareNum})
            *o = engine::Object::Create("reward", &panelObject->transform());
        buttons = engine::Object::Create("Buttons")->AddComponent<MessengerLoadImageController>();
        buttons->lobby = lobby;
    }
    bool TextsShown() const {
        return panel->shareText->activeSelf() && panel->shareImage->activeSelf() && panel->shareNum->activeSelf();
    }

    // The lobby must be declared before armed and tips: members are initialised in order of
    // declaration, and both references bind to fields inside it. Panel and buttons get the same
    // lobby, so the tests see what either of them changes.
    const std::shared_ptr<hosttest::RecordingShareLobby> lobby = std::make_shared<hosttest::RecordingShareLobby>();
    bool& armed = lobby->armed;
    std::vector<std::string>& tips = lobby->tips;
    engine::Object* panelObject = nullptr;
    MessengerPanelController* panel = nullptr;
    MessengerLoadImageController* buttons = nullptr;
};

TEST_F(Share, TheDaysFirstShareArmsOneRewardAndAPressWhileArmedOnlyTips) {
    // Runs the panel's start with no share made today, so the reward texts are showing before the
    // button is pressed.
    Frame();
    EXPECT_TRUE(TextsShown());
    engine::LogCapture log;
    buttons->MessengerHanlderView();
    EXPECT_EQ(host->CallCount("Fenxiang"), 1);
    EXPECT_EQ(host->analytics, (std::vector<std::string>{"event share_01 label=好友"}));
    EXPECT_TRUE(log.Contains("Messenger:scripted"));
    EXPECT_FALSE(armed);  // the answer comes at the delivery point
    Frame();
    EXPECT_TRUE(armed);
    EXPECT_EQ(engine::Preferences::GetInt("TodayShare"), 1);
    EXPECT_FALSE(TextsShown());

    buttons->MessengerFriendView();
    EXPECT_EQ(tips, (std::vector<std::string>{"分享成功！/2"}));
    // While a reward waits, the press ends in a tip and the host isn't called, so no second share
    // can begin before the first is paid.
    EXPECT_EQ(host->CallCount("Friend"), 0);

    armed = false;  // the lobby paid the reward as the panel closed
    buttons->MessengerFriendView();
    EXPECT_EQ(host->CallCount("Friend"), 1);
    EXPECT_EQ(host->analytics.back(), "event share_01 label=朋友圈");
    // The host's answer arrives here, but TodayShare is already 1, so the success leaves the flag
    // off.
    Frame();
    EXPECT_FALSE(armed) << "a second share on the same day arms no second reward";
}

TEST_F(Share, ASecondSuccessOnTheSameDayDisarmsTheWaitingReward) {
    panel->SetMessengerSharkSuccess("");
    EXPECT_TRUE(armed);
    // The success handler writes the flag both ways. The first call arms it and records the day's
    // share, and the second finds that record and sets the flag back to false, even though the
    // reward wasn't paid yet.
    panel->SetMessengerSharkSuccess("");
    EXPECT_FALSE(armed);
}

TEST_F(Share, AFailedShareCallSendsNothingAndArmsNothing) {
    host->Script("Fenxiang", {HostScript::Answer::Missing});
    engine::LogCapture log;
    buttons->MessengerHanlderView();
    Frame();
    // The event and the log line depend on the host call succeeding, so a call that fails leaves
    // no trace of a share, and the day's first reward is still open.
    EXPECT_TRUE(host->analytics.empty());
    EXPECT_FALSE(log.Contains("Messenger:"));
    EXPECT_FALSE(armed);
    EXPECT_EQ(engine::Preferences::GetInt("TodayShare"), 0);
}

TEST_F(Share, OpeningThePanelAfterTodaysRewardHidesTheRewardTexts) {
    // The preference is set before the first frame because the panel decides on its texts when it
    // starts.
    engine::Preferences::SetInt("TodayShare", 1);
    Frame();  // the panel starts
    EXPECT_FALSE(TextsShown());
}

}  // namespace
