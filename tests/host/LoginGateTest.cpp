#include <string>
#include <thread>
#include <vector>

#include "core/GameData.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "core/SenceName.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiObjects.h"
#include "host/HostRecords.h"
#include "host/JavaBridge.h"
#include "host/LoginStartView.h"
#include "host/ZQSDKController.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"
#include "records/RecordsForHost.h"
#include "scenes/LoginGate.h"
#include "HostFixture.h"

using namespace tumble;
using hosttest::HostFixture;
using Login = PublisherSdkScript::Login;

namespace {

class LoginGate : public HostFixture {
protected:
    /// One pass through the boot scene's pieces the gate needs: the loading panel and the gate,
    /// with the run's game data kept from an earlier pass.
    LoginStartView* Pass() {
        if (!GameData::instance) engine::Object::Create("GameServices")->AddComponent<GameData>();
        for (const char* name : {names::kCanvas, names::kLoginCanvas})
            if (engine::Object* old = engine::Object::Find(name)) engine::Object::Destroy(old);
        Frame();
        engine::Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
        loading = engine::ui::CreateUiObject("Panel", &canvas->transform())->AddComponent<LoadingController>();
        BuildLoginGate();
        Frame();  // the gate starts
        return LoginStartView::instance.Get();
    }
    static bool Shown(const engine::Handle<engine::ui::Button>& b) { return b && b->object().activeInHierarchy(); }
    static std::vector<bool> Buttons(const LoginStartView& v) {
        return {Shown(v.googleBtn), Shown(v.facebookBtn), Shown(v.guestBtn)};
    }
    bool Loading() const { return loading && loading->loadingStarted(); }

    LoadingController* loading = nullptr;
};

// A fresh save: the consent panel and its cover stand over the loading screen; enter with the
// toggle off says to agree first and goes nowhere, with it on the answer is stored (and read back after a restart) and
// the game goes on. A later start does not ask again.
TEST_F(LoginGate, TheConsentPanelWaitsForTheToggleAndIsRememberedOnDisk) {
    LoginStartView* view = Pass();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->pubsdkPanel->activeInHierarchy());
    EXPECT_TRUE(view->invisibleMC->activeInHierarchy());
    EXPECT_TRUE(view->ConsentWaiting());
    EXPECT_FALSE(Loading());

    EXPECT_FALSE(view->consentHint->activeInHierarchy());
    view->yEnterBtn->Press();  // toggle off
    Frame();
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(engine::Preferences::HasKey("PubSDKEntered"));
    EXPECT_TRUE(view->pubsdkPanel->activeInHierarchy());
    EXPECT_TRUE(view->consentHint->activeInHierarchy()) << "enter says to tick the toggle first";

    view->sToggle->SetIsOn(true);
    EXPECT_FALSE(view->consentHint->activeInHierarchy()) << "the tick answers the warning";
    view->yEnterBtn->Press();
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(view->pubsdkPanel->activeInHierarchy());
    EXPECT_FALSE(view->invisibleMC->activeInHierarchy());
    EXPECT_EQ(host->CallCount(host::kOrvaneSupportedLogin), 0) << "setting 3 never asks the account SDK";

    // A new start reads the answer from the save folder.
    engine::Preferences::Unload();
    Restart();
    view = Pass();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->pubsdkPanel->activeInHierarchy());
    EXPECT_FALSE(view->ConsentWaiting());
    EXPECT_TRUE(Loading());
}

// The runs without a player agree the way a player does, and say so.
TEST_F(LoginGate, AHeadlessRunAgreesWithTheToggleAndEnterAndLogsIt) {
    Pass();
    engine::LogCapture log;
    EXPECT_TRUE(LoginStartView::AgreeForHeadlessRun());
    EXPECT_TRUE(log.Contains("toggle on, enter"));
    EXPECT_EQ(engine::Preferences::GetInt("PubSDKEntered"), 1);
    EXPECT_TRUE(Loading());
    EXPECT_FALSE(LoginStartView::AgreeForHeadlessRun()) << "nothing waits any more";

    // The headless modes set the switch before the boot: the panel is answered as it shows.
    engine::Preferences::DeleteKey("PubSDKEntered");
    Restart();
    LoginStartView::agreeForHeadlessRun = true;
    log.Clear();
    LoginStartView* view = Pass();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(log.Contains("toggle on, enter"));
    EXPECT_TRUE(view->sToggle->isOn());
    EXPECT_FALSE(view->pubsdkPanel->activeInHierarchy());
    EXPECT_TRUE(Loading());
}

// Settings 1 and 2 sign in through the account SDK: the buttons of the listed kinds show, and
// with no list the guest login starts by itself; an empty list shows nothing and logs no one in.
TEST_F(LoginGate, TheAccountSdkListPicksTheButtons) {
    struct Case {
        std::optional<std::string> list;
        std::vector<bool> buttons;  // google, facebook, guest
        std::vector<std::string> logins;
    };
    const std::vector<Case> cases = {
        {"[\"google\",\"facebook\",\"line\"]", {true, true, true}, {}},
        {"[\"google\"]", {true, false, false}, {}},
        {"[\"facebook\",\"guest\"]", {false, true, true}, {}},
        {"[]", {false, false, false}, {}},
        {std::nullopt, {false, false, false}, {"anonymous"}},
        {"not json", {false, false, false}, {"anonymous"}},
    };
    for (int setting : {1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("setting " + std::to_string(setting) + " list " + c.list.value_or("<none>"));
            Restart();
            GameData::whichAdplatform = setting;
            engine::Preferences::SetInt("PubSDKEntered", 1);
            host->sdk.script.supportedLoginJson = c.list;
            host->sdk.script.login = Login::Never;
            LoginStartView* view = Pass();
            ASSERT_NE(view, nullptr);
            EXPECT_EQ(Buttons(*view), c.buttons);
            EXPECT_EQ(host->sdk.logins, c.logins);
            EXPECT_EQ(GameData::instance->moduleName, "orvane-standin");
            EXPECT_FALSE(Loading());
        }
    }
}

// A button's login: a failure is logged and leaves the buttons for another try; an empty reply
// is a failure too; a success logs the player in for the run without writing who they are.
TEST_F(LoginGate, ALoginFailsThenSucceedsAndKeepsTheUserRecordOutOfTheLog) {
    for (int setting : {1, 2}) {
        SCOPED_TRACE("setting " + std::to_string(setting));
        Restart();
        GameData::whichAdplatform = setting;
        engine::Preferences::SetInt("PubSDKEntered", 1);
        LoginStartView* view = Pass();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(Shown(view->googleBtn));
        engine::LogCapture log;

        host->sdk.script.login = Login::Fail;
        view->googleBtn->Press();
        Frame();
        EXPECT_TRUE(log.Contains("errorCode:-1,ErrorMsg:the stand-in refused the login"));
        EXPECT_FALSE(view->isLogined);
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Buttons(*view), (std::vector<bool>{true, true, true}));

        host->sdk.script.login = Login::EmptyReply;
        view->facebookBtn->Press();
        Frame();
        EXPECT_FALSE(view->isLogined) << "an empty reply is no login";
        EXPECT_FALSE(GameData::instance->isLogined);
        EXPECT_FALSE(Loading());

        host->sdk.script.login = Login::Succeed;
        view->guestBtn->Press();
        EXPECT_FALSE(view->isLogined) << "the SDK's answer waits for the main thread's delivery point";
        Frame();
        EXPECT_TRUE(view->isLogined);
        EXPECT_TRUE(GameData::instance->isLogined);
        EXPECT_TRUE(Loading());
        EXPECT_EQ(host->sdk.logins, (std::vector<std::string>{"google", "facebook", "anonymous"}));
        for (const char* secret : {"standin-000001", "standin-token", "Guest"}) {
            EXPECT_FALSE(log.Contains(secret)) << secret;
            EXPECT_FALSE(engine::Preferences::GetString("Name").find(secret) != std::string::npos);
        }

        // A later pass in the same run goes straight on, without asking the SDK again.
        const int asked = host->CallCount(host::kOrvaneSupportedLogin);
        view = Pass();
        EXPECT_TRUE(Loading());
        EXPECT_EQ(host->CallCount(host::kOrvaneSupportedLogin), asked);
    }
}

// The SDK's own thread: its answer is queued and the gate acts on the main thread.
TEST_F(LoginGate, ALoginAnsweredFromTheSdkThreadActsOnTheMainThread) {
    GameData::whichAdplatform = 2;
    engine::Preferences::SetInt("PubSDKEntered", 1);
    host->sdk.script.callFromOtherThread = true;
    LoginStartView* view = Pass();
    ASSERT_NE(view, nullptr);
    view->googleBtn->Press();
    EXPECT_EQ(MainThreadCalls::Waiting(), 1u);
    EXPECT_FALSE(view->isLogined);
    Frame();
    EXPECT_EQ(MainThreadCalls::Waiting(), 0u);
    EXPECT_TRUE(view->isLogined);
    EXPECT_TRUE(Loading());
}

TEST_F(LoginGate, CallsQueuedFromOtherThreadsRunOnlyOnTheMainThreadInOrder) {
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> ran;
    std::vector<std::thread::id> on;
    std::thread sdk([&] {
        for (int i = 0; i < 3; ++i)
            MainThreadCalls::Post([&, i] {
                ran.push_back(i);
                on.push_back(std::this_thread::get_id());
            });
    });
    sdk.join();
    EXPECT_TRUE(ran.empty());
    Frame();
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (const std::thread::id& id : on) EXPECT_EQ(id, main);
}

// The channel SDK's road: its login answer reports the role and starts loading, the account
// gate starting it too changes nothing (one routine per pass), and a logout goes back to boot.
TEST_F(LoginGate, TheChannelLoginReportsTheRoleStartsLoadingOnceAndLogsOut) {
    engine::Preferences::SetInt("PubSDKEntered", 1);
    engine::Preferences::SetString("Name", "Ann");
    engine::Preferences::SetInt("Gold", 250);
    engine::Preferences::SetInt("MadelLevelId", 3);
    MadelLevelItem medal;
    medal.madelid = 3;
    medal.level = 7;
    LoadPlayerLevelXML::madelList = {medal};
    auto* zq = engine::Object::Create(host::kLoginObject)->AddComponent<ZQSDKController>();
    zq->object().AddComponent<HostRecordsHolder>()->records = std::make_shared<RecordsForHost>();
    engine::Object* canvas = engine::ui::CreateCanvas(names::kCanvas);
    loading = engine::ui::CreateUiObject("Panel", &canvas->transform())->AddComponent<LoadingController>();
    engine::Object* button = engine::ui::CreateUiObject("login", &canvas->transform());
    button->AddComponent<engine::ui::Button>();
    Frame();
    ASSERT_TRUE(zq->login);

    engine::LogCapture log;
    button->GetComponent<engine::ui::Button>()->Press();
    Frame();
    EXPECT_TRUE(zq->isLogin);
    EXPECT_FALSE(button->activeSelf());
    EXPECT_TRUE(Loading());
    ASSERT_EQ(host->CallCount(host::kSubmitExtraData), 1);
    const HostArgs expected = {1, "1", "1", "Ann", "7", "0", "serverName", 250, "0", "0"};
    EXPECT_EQ(host->calls.back().args, expected);

    // The other gate arriving later starts nothing new.
    EXPECT_FALSE(LoadingController::StartOnBootPanel());
    EXPECT_TRUE(log.Contains("second start is ignored"));

    engine::SceneManager::Register(names::kLoadingIndex, names::kLoadingScene,
                                   [] { engine::Object::Create("BootSceneRoot"); });
    zq->sdkLogoutCallBack("bye");
    EXPECT_FALSE(zq->isLogin);
    EXPECT_TRUE(log.Contains("sdkLogoutCallBack"));
    Frame();
    EXPECT_NE(engine::Object::Find("BootSceneRoot"), nullptr) << "the logout goes back to the boot scene";

    // No medal level stored: the role report says level 0.
    engine::Preferences::SetInt("MadelLevelId", 0);
    zq->SubmitTest();
    EXPECT_EQ(std::get<std::string>(host->calls.back().args[4]), "0");
}

}  // namespace

namespace {

// The role report's level: the last medal row with the stored id, 0 without one.
TEST_F(LoginGate, TheRoleReportReadsTheLastMedalRowWithTheStoredId) {
    auto row = [](int id, int level) {
        MadelLevelItem r;
        r.madelid = id;
        r.level = level;
        return r;
    };
    LoadPlayerLevelXML::madelList = {row(3, 5), row(4, 9), row(3, 7)};
    const RecordsForHost records;
    EXPECT_EQ(records.MedalLevelOf(3), 7);
    EXPECT_EQ(records.MedalLevelOf(4), 9);
    EXPECT_EQ(records.MedalLevelOf(8), 0);
}

}  // namespace
