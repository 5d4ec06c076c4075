/*
 * Carries logins between the game and the account SDK: requests go out through
 * javabridge::CallActivity, and the answer comes back as a named call on the callback object
 * passed along. OnJavaCall queues that call, and on the main thread it is matched by name and
 * argument count and raised as an event. Handlers must be subscribed before that happens, because
 * an event raised without one is lost.
 */
#include "host/OrvaneGlobal.h"

#include "engine/Log.h"
#include "host/HostContract.h"

namespace tumble::Orvane::SDK {

namespace {
constexpr const char* kTag = "Login";
}

void OrvaneLoginCallback::onLoginSuccess(const std::string& userJson) { OnLoginSuccess.Raise(*this, {userJson}); }

void OrvaneLoginCallback::onLoginFailed(const std::string& errorCode, const std::string& errorMsg) {
    OnLoginFailed.Raise(*this, {errorCode, errorMsg});
}

// Needs the object to be owned by a shared_ptr, as Create() ensures; otherwise shared_from_this()
// throws.
void OrvaneLoginCallback::OnJavaCall(std::string_view method, const std::vector<std::string>& args) {
    // Copies only: the SDK's thread may be gone when the main thread runs this.
    MainThreadCalls::Post([self = shared_from_this(), method = std::string(method), args] {
        // The count is tested before args is indexed: a success with 2 arguments ends in the
        // warning.
        if (method == host::kProxyLoginSuccess && args.size() == 1) {
            self->onLoginSuccess(args[0]);
        } else if (method == host::kProxyLoginFailed && args.size() == 2) {
            self->onLoginFailed(args[0], args[1]);
        } else {
            engine::Log::Warn(kTag, "login callback: unknown call " + method + " with " + std::to_string(args.size()) +
                                        " argument(s): ignored");
        }
    });
}

OrvaneGlobal::OrvaneGlobal() : mActivity(HostApplication::Current() != nullptr) {}

// None stands for two cases alike: no activity when this object was made, or a host call without a
// result.
std::optional<std::string> OrvaneGlobal::Text(const char* method) const {
    if (!mActivity) return std::nullopt;
    std::optional<HostCallResult> result = javabridge::CallActivity(method);
    if (!result) return std::nullopt;
    return std::move(result->text);
}

std::optional<std::string> OrvaneGlobal::GetSupportedLoginJson() const { return Text(host::kOrvaneSupportedLogin); }

std::optional<std::string> OrvaneGlobal::GetModuleName() const { return Text(host::kOrvaneModuleName); }

void OrvaneGlobal::LoginWithGoogle(const std::shared_ptr<OrvaneLoginCallback>& loginCallback) const {
    if (mActivity) javabridge::CallActivity(host::kOrvaneLoginGoogle, {HostActivity{}, std::shared_ptr<JavaProxy>(loginCallback)});
}

void OrvaneGlobal::LoginWithFacebook(const std::shared_ptr<OrvaneLoginCallback>& loginCallback) const {
    if (mActivity) javabridge::CallActivity(host::kOrvaneLoginFacebook, {HostActivity{}, std::shared_ptr<JavaProxy>(loginCallback)});
}

void OrvaneGlobal::LoginWithAnonymous(const std::shared_ptr<OrvaneLoginCallback>& loginCallback) const {
    // Unlike the other two logins, this one passes the callback alone, with no activity before it.
    if (mActivity) javabridge::CallActivity(host::kOrvaneLoginAnonymous, {std::shared_ptr<JavaProxy>(loginCallback)});
}

}  // namespace tumble::Orvane::SDK
