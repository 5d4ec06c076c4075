#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/JavaBridge.h"

namespace tumble::Orvane::SDK {

struct EventArgsString {
    std::string value;
};

struct OrvaneError {
    std::string errorCode;
    std::string errorMsg;
};

/// An event of a listener proxy. Subscribing and unsubscribing swap the whole handler list with
/// a compare-and-swap loop, so any thread may subscribe while the main thread raises.
template <class Sender, class Args>
class SdkEvent {
public:
    using Handler = std::function<void(Sender& sender, const Args& args)>;

    /// Returns the token that unsubscribes the handler.
    int Add(Handler handler) {
        const int token = next_.fetch_add(1);
        Swap([&](List& list) { list.emplace_back(token, handler); });
        return token;
    }
    void Remove(int token) {
        Swap([&](List& list) { std::erase_if(list, [token](const auto& e) { return e.first == token; }); });
    }
    /// Calls every handler subscribed now, in subscription order.
    void Raise(Sender& sender, const Args& args) const {
        const std::shared_ptr<const List> list = handlers_.load();
        for (const auto& entry : *list) entry.second(sender, args);
    }
    size_t Count() const { return handlers_.load()->size(); }

private:
    using List = std::vector<std::pair<int, Handler>>;
    template <class Edit>
    void Swap(Edit edit) {
        std::shared_ptr<const List> seen = handlers_.load();
        for (;;) {
            auto changed = std::make_shared<List>(*seen);
            edit(*changed);
            std::shared_ptr<const List> next = std::move(changed);
            if (handlers_.compare_exchange_weak(seen, next)) return;
        }
    }
    std::atomic<std::shared_ptr<const List>> handlers_{std::make_shared<const List>()};
    std::atomic<int> next_{1};
};

/// The proxy the account SDK reports a login to. The SDK may call it from any thread: the call is
/// queued and the events are raised on the main thread. Shared by the game and the SDK (the
/// queued call keeps it alive until it ran).
class OrvaneLoginCallback : public JavaProxy, public std::enable_shared_from_this<OrvaneLoginCallback> {
public:
    static std::shared_ptr<OrvaneLoginCallback> Create() { return std::shared_ptr<OrvaneLoginCallback>(new OrvaneLoginCallback()); }

    SdkEvent<OrvaneLoginCallback, EventArgsString> OnLoginSuccess;
    SdkEvent<OrvaneLoginCallback, OrvaneError> OnLoginFailed;

    /// Raise the events at once (main thread).
    void onLoginSuccess(const std::string& userJson);
    void onLoginFailed(const std::string& errorCode, const std::string& errorMsg);

    void OnJavaCall(std::string_view method, const std::vector<std::string>& args) override;

private:
    OrvaneLoginCallback() = default;
};

/// The account SDK: which logins it offers, its module name, and the three logins. Every call
/// does nothing (or answers none) without a host activity, taken when the object is made.
class OrvaneGlobal {
public:
    OrvaneGlobal();

    /// A JSON array of login kind names ("google", "facebook", ...).
    std::optional<std::string> GetSupportedLoginJson() const;
    std::optional<std::string> GetModuleName() const;
    void LoginWithGoogle(const std::shared_ptr<OrvaneLoginCallback>& loginCallback) const;
    void LoginWithFacebook(const std::shared_ptr<OrvaneLoginCallback>& loginCallback) const;
    void LoginWithAnonymous(const std::shared_ptr<OrvaneLoginCallback>& loginCallback) const;

    bool mActivity = false;

private:
    std::optional<std::string> Text(const char* method) const;
};

}  // namespace tumble::Orvane::SDK
