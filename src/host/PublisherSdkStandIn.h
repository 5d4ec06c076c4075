#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/JavaBridge.h"

namespace tumble {

/// How the stand-in for the publisher's account and mediation SDK behaves.
struct PublisherSdkScript {
    /// The supported-login JSON; none: the SDK gives no list (the game then logs in as a guest
    /// by itself).
    std::optional<std::string> supportedLoginJson = std::string("[\"google\",\"facebook\",\"guest\"]");
    std::string moduleName = "orvane-standin";
    enum class Login {
        Succeed,     ///< onLoginSuccess with a user record
        Fail,        ///< onLoginFailed with failureCode and failureMessage
        EmptyReply,  ///< onLoginSuccess with an empty text
        Never,       ///< no answer
    };
    Login login = Login::Succeed;
    std::string failureCode = "-1";
    std::string failureMessage = "the stand-in refused the login";
    /// An ad object answers "isReady" true from its n-th call on (1: at once); 0 never.
    int readyAtPoll = 1;
    enum class Show {
        RewardThenClose,  ///< shown, earns its reward (rewarded videos), closes
        CloseEarly,       ///< shown and closed before its reward
        Never,            ///< shown, never closes
    };
    Show show = Show::RewardThenClose;
    /// The SDK calls the game's proxies from a thread of its own.
    bool callFromOtherThread = false;
};

/// The publisher's SDK as the host carries it, for the desktop and scripted hosts: the account
/// methods on the activity, the mediation's two ad classes, and calls back into the game's
/// proxies as the real SDK makes them. A user record it hands out is made up, like its tokens.
class PublisherSdkStandIn {
public:
    /// How a shown ad plays: `finished` is called when it is over (at once unless a host shows
    /// something, as the desktop host's ad card does).
    using Player = std::function<void(std::function<void()> finished)>;

    PublisherSdkScript script;
    Player player;

    /// The result of an activity method of the SDK; none for methods that are not the SDK's.
    std::optional<HostCallResult> Call(std::string_view method, const HostArgs& args);
    /// An ad object of one of the two classes; nullptr for any other class name.
    std::shared_ptr<JavaObject> NewObject(std::string_view className, std::string& error);

    /// Every call on an ad object, as "<placement> <method>", in order.
    std::vector<std::string> adCalls;
    /// The login kinds asked for, in order ("google", "facebook", "anonymous").
    std::vector<std::string> logins;

    /// Calls a proxy as the SDK does (on its own thread when the script says so).
    void CallBack(const std::shared_ptr<JavaProxy>& proxy, std::string method, std::vector<std::string> args) const;

private:
    class Ad;
};

}  // namespace tumble
