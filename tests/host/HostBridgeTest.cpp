/*
 * Checks the road between game and host in both directions. Outgoing calls pass through the
 * controllers or JavaJNI to the installed host, and answers come back as messages naming an object
 * and a method. Posted messages wait in the application's queue until a frame hands them to the
 * component on the named object; some tests skip the queue and call Deliver directly. The scripted
 * host decides how each call is answered and records it, while paid, the lobby and the log show
 * what reached the game.
 */
#include <string>
#include <vector>

#include "host/HostMessagePump.h"
#include "host/JavaJNI.h"
#include "host/MessengerPanelController.h"
#include "host/ZQSDKController.h"
#include "engine/Preferences.h"
#include "HostFixture.h"

using namespace tumble;
using hosttest::HostFixture;

namespace {

class HostBridge : public HostFixture {
protected:
    // Puts one receiver on each of the three object names that the listed pairs use. The share
    // panel also gets the recording lobby, so a test can see the reward being armed.
    void MakeReceivers() {
        MakeBridge();
        engine::Object::Create(host::kLoginObject)->AddComponent<ZQSDKController>();
        engine::Object::Create(host::kSharePanelObject)->AddComponent<MessengerPanelController>()->lobby = lobby;
    }
    const std::shared_ptr<hosttest::RecordingShareLobby> lobby = std::make_shared<hosttest::RecordingShareLobby>();
};

// Only the four listed object-and-method pairs reach a receiver; near misses are dropped with a
// log line and change nothing.
TEST_F(HostBridge, OnlyTheListedObjectAndMethodNamesReachAReceiver) {
    struct Case {
        HostMessage message;
        bool delivered;
    };
    // The first four are the listed pairs. The others break one part each: an unlisted method, a
    // listed method on another receiver's object, an unknown object, or a name with a trailing
    // space, which shows that names must match exactly.
    const std::vector<Case> cases = {
        {{host::kAdObject, host::kAdClosed, "{\"num\":1}"}, true},
        {{host::kLoginObject, host::kLoginAnswer, "{\"code\":4}"}, true},
        {{host::kLoginObject, host::kLogoutAnswer, ""}, true},
        {{host::kSharePanelObject, host::kShareAnswer, "x"}, true},
        {{host::kAdObject, "closeRewardVedioAdCallBack", "{\"num\":1}"}, false},
        {{host::kAdObject, host::kShareAnswer, "x"}, false},
        {{host::kLoginObject, host::kAdClosed, "{\"num\":1}"}, false},
        {{host::kSharePanelObject, host::kLoginAnswer, "{\"code\":4}"}, false},
        {{"Canvas", host::kAdClosed, "{\"num\":1}"}, false},
        {{host::kAdObject, "Destroy", ""}, false},
        {{host::kSharePanelObject, "Destroy", ""}, false},
        {{host::kSharePanelObject, "SetMessengerSharkSuccess ", ""}, false},
    };
    // The receivers are made once for the whole table, so the effects of all cases add up and are
    // checked after the loop.
    MakeReceivers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.objectName + "." + c.message.method);
        engine::LogCapture log;
        EXPECT_EQ(HostMessagePump::Deliver(c.message), c.delivered);
        if (!c.delivered) {
            EXPECT_TRUE(log.Contains("dropped")) << "no log line";
        }
    }
    EXPECT_TRUE(paid.empty());  // slot 1 was never requested
    // Just one case delivers the share answer, so a count of 1 also shows that the dropped ones
    // were not counted as shares.
    EXPECT_TRUE(lobby->armed);
    EXPECT_EQ(engine::Preferences::GetInt("TodayShare"), 1);
}

TEST_F(HostBridge, AListedMessageForAMissingObjectOrComponentIsDropped) {
    engine::LogCapture log;
    // No receivers were made in this test, so the object lookup itself fails here; the second
    // message gets past it and fails at the component.
    EXPECT_FALSE(HostMessagePump::Deliver({host::kAdObject, host::kAdClosed, "{\"num\":1}"}));
    EXPECT_TRUE(log.Contains("no such object"));
    engine::Object::Create(host::kSharePanelObject);  // the object without its component
    EXPECT_FALSE(HostMessagePump::Deliver({host::kSharePanelObject, host::kShareAnswer, ""}));
    EXPECT_TRUE(log.Contains("has no receiving component"));
}

// The host's answers wait in the queue and reach the game at the frame's delivery point, never
// inside the call that asked.
TEST_F(HostBridge, AnswersArriveAtTheDeliveryPointNotInsideTheCall) {
    OpenADController* bridge = MakeBridge();
    bool told = false;
    bridge->LoadAndShowRewardVedioAd(4, [&](AdOutcome) { told = true; });
    EXPECT_TRUE(paid.empty());
    EXPECT_FALSE(told);
    // The scripted host has already answered, but the close is still a queued message; the next
    // frame delivers it, paying slot 4 and running the callback.
    EXPECT_EQ(HostApplication::QueuedMessages(), 1u);
    Frame();
    EXPECT_EQ(paid, (std::vector<int>{4}));
    EXPECT_TRUE(told);
    EXPECT_EQ(HostApplication::QueuedMessages(), 0u);
}

TEST_F(HostBridge, AFailedHostCallIsLoggedAndTheGameGoesOn) {
    engine::LogCapture log;
    host->Script("exitGame", {HostScript::Answer::Missing});
    EXPECT_FALSE(JavaJNI::CallJavaFunc("exitGame"));
    EXPECT_TRUE(log.Contains("callSdk error:the host has no method exitGame"));
    // With no host installed the call must still return false and log, and the frame below must
    // run without one.
    HostApplication::Install(nullptr);
    EXPECT_FALSE(JavaJNI::CallJavaFunc("sdkLogin"));
    EXPECT_TRUE(log.Contains("callSdk error:no host application"));
    Frame();
}

TEST_F(HostBridge, TheScriptedHostRecordsEveryCallWithItsArguments) {
    auto* login = engine::Object::Create(host::kLoginObject)->AddComponent<ZQSDKController>();
    login->SDKLogin();
    login->SubmitExtraData(1, "r1", "l1", "Ann", "3", "s1", "Server", 250, "0", "7");
    login->ExitGame();
    ASSERT_EQ(host->calls.size(), 3u);
    EXPECT_EQ(host->calls[0].method, "sdkLogin");
    EXPECT_TRUE(host->calls[0].args.empty());
    EXPECT_EQ(host->calls[1].method, "submitExtraData");
    // Numbers and strings are distinct argument types: 250 goes over as an integer, "3" and "0" as
    // strings, so a changed type fails as a changed value does.
    const HostArgs expected = {1, "r1", "l1", "Ann", "3", "s1", "Server", 250, "0", "7"};
    EXPECT_EQ(host->calls[1].args, expected);
    EXPECT_EQ(host->CallCount("exitGame"), 1);
}

TEST_F(HostBridge, TheLoginAnswerIsReadForItsCodeAndOnlyLogged) {
    auto* login = engine::Object::Create(host::kLoginObject)->AddComponent<ZQSDKController>();
    engine::LogCapture log;
    EXPECT_EQ(login->sdkLoginCallBack("{\"code\":4}"), 4);
    EXPECT_EQ(login->sdkLoginCallBack("{\"code\":2}"), 2);
    EXPECT_TRUE(log.Contains("sdkLoginCallBack  code= 2"));
    // Cut-off JSON gives no code at all, which keeps it apart from any number the host could send.
    EXPECT_EQ(login->sdkLoginCallBack("{\"code\":"), std::nullopt);
    EXPECT_TRUE(log.Contains("unreadable payload"));
}

TEST_F(HostBridge, ASecondAdBridgeLeavesTheFirstWithItsWaitingRequests) {
    // With no answer from the host, the request for slot 2 is still waiting when the second bridge
    // appears.
    host->Script(host::kRewardedAd, {HostScript::Answer::Never});
    OpenADController* first = MakeBridge();
    first->LoadAndShowRewardVedioAd(2);
    MakeBridge();
    Frame();
    EXPECT_EQ(OpenADController::instance.Get(), first);
    // The close is posted by hand in the host's place. Slot 2 is paid only if the message finds
    // the bridge that holds the request.
    HostApplication::Post({host::kAdObject, host::kAdClosed, "{\"num\":2}"});
    Frame();
    EXPECT_EQ(paid, (std::vector<int>{2}));
}

}  // namespace

namespace {

TEST_F(HostBridge, AClassWideResetRemovesTheHostAndItsQueuedMessages) {
    // No frame runs after this post, so the message is still queued when the reset comes.
    HostApplication::Post({host::kAdObject, host::kAdClosed, "{\"num\":1}"});
    OpenADController::settings.requestTimeoutSeconds = 1.0f;
    ClassStatics::ResetAll();
    EXPECT_EQ(HostApplication::Current(), nullptr);
    EXPECT_EQ(HostApplication::QueuedMessages(), 0u);
    EXPECT_EQ(OpenADController::settings.requestTimeoutSeconds, OpenADControllerSettings{}.requestTimeoutSeconds);
    // The reset removed the host this pointer referred to, so it must not be used again.
    host = nullptr;
}

}  // namespace
