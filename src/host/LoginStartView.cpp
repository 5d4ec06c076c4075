/*
 * Takes the player from the boot scene to the loading routine, through consent and then sign-in.
 * Start wires the panel and enters at the consent step or, with `IsProtocoled`, directly at the
 * login step. The login step either goes straight to loading or asks the account SDK, whose
 * success answer then leads there. Two login flags work together: the gate's own stops repeated
 * answers and clicks, while the one in GameData outlives the gate and lets later gates skip the
 * sign-in. Consent is kept in the preferences.
 */
#include "host/LoginStartView.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/LanguageAutoSet.h"
#include "core/LoadingController.h"
#include "core/SenceName.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "host/OrvaneGlobal.h"

namespace tumble {

engine::Handle<LoginStartView> LoginStartView::instance;
bool LoginStartView::agreeForHeadlessRun = false;
static const ClassStatics::Registrar kStaticsLoginStartView{"LoginStartView", &LoginStartView::ResetStatics};

using Orvane::SDK::EventArgsString;
using Orvane::SDK::OrvaneError;
using Orvane::SDK::OrvaneGlobal;
using Orvane::SDK::OrvaneLoginCallback;

namespace {
constexpr const char* kTag = "Login";
constexpr const char* kConsentKey = "PubSDKEntered";

void SetShown(engine::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetShown(engine::ui::Button* b, bool shown) {
    if (b) b->object().SetActive(shown);
}

/// The login kinds of the SDK's list; none when there is no list (no text, empty text, or text
/// that is not a JSON array).
std::optional<std::vector<std::string>> ReadKinds(const std::optional<std::string>& json) {
    if (!json || json->empty()) return std::nullopt;
    // Exceptions are switched off, so malformed text comes back as a discarded value, which the
    // next check turns away.
    const nlohmann::json parsed = nlohmann::json::parse(*json, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) {
        engine::Log::Warn(kTag, "the supported-login list is not a JSON array: logging in as a guest");
        return std::nullopt;
    }
    std::vector<std::string> kinds;
    for (const nlohmann::json& entry : parsed) {
        if (entry.is_string())
            kinds.push_back(entry.get<std::string>());
        else
            engine::Log::Warn(kTag, "a supported-login entry is not a name: skipped");
    }
    return kinds;
}
}  // namespace

// Defined here, where OrvaneGlobal is a complete type: the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
LoginStartView::LoginStartView() = default;
LoginStartView::~LoginStartView() = default;

void LoginStartView::Start() {
    // The first live gate keeps the handle; another takes it only once that gate is gone.
    if (!instance) instance = this;
    if (engine::ui::Button* enter = yEnterBtn.Get()) {
        // The listener holds a handle instead of `this`, so a click that arrives after the gate is
        // destroyed does nothing.
        engine::Handle<LoginStartView> self(this);
        enter->onClick.AddListener([self] {
            if (LoginStartView* v = self.Get()) v->onSumitClick();
        });
    }
    if (engine::ui::Toggle* toggle = sToggle.Get()) {
        // The warning answers an enter without the tick: ticking the box answers it.
        engine::Handle<LoginStartView> self(this);
        toggle->onValueChanged.AddListener([self](bool on) {
            LoginStartView* v = self.Get();
            if (engine::Object* hint = v && on ? v->consentHint.Get() : nullptr) hint->SetActive(false);
        });
    }
    mOrvaneGlobal = std::make_unique<OrvaneGlobal>();
    if (SenceName::SenceIndex != 0) SetShown(pubsdkPanel.Get(), false);
    engine::Log::Info(kTag, "========================SenceName.SenceIndex = " + std::to_string(SenceName::SenceIndex));
    // The cover starts hidden; IsProtocoleConfirm shows it again only when consent still has to be
    // asked for.
    SetShown(invisibleMC.Get(), false);
    if (IsProtocoled)
        IsUserLoginConfirm();
    else
        IsProtocoleConfirm();
}

void LoginStartView::IsProtocoleConfirm() {
    // Consent stored by an earlier pass or run skips the panel.
    if (engine::Preferences::GetInt(kConsentKey) == 1) {
        IsUserLoginConfirm();
        return;
    }
    SetShown(invisibleMC.Get(), true);
    SetShown(pubsdkPanel.Get(), true);
    // This must follow the two lines that show the panel, because ConsentWaiting requires it to be
    // active. The check on `instance` is needed since AgreeForHeadlessRun acts on that gate, which
    // may not be this one.
    if (agreeForHeadlessRun && instance.Get() == this) AgreeForHeadlessRun();
}

bool LoginStartView::ConsentWaiting() const {
    const engine::Object* panel = pubsdkPanel.Get();
    // Looks at the whole hierarchy, so a panel under a hidden parent does not count as waiting.
    return panel && panel->activeInHierarchy() && engine::Preferences::GetInt(kConsentKey) != 1;
}

void LoginStartView::onSumitClick() {
    const engine::ui::Toggle* toggle = sToggle.Get();
    // A missing toggle counts as not agreed, so consent is never stored without a tick.
    if (!toggle || !toggle->isOn()) {
        // Enter does nothing until the player agrees; it says so rather than nothing at all.
        if (engine::Object* hint = consentHint.Get()) {
            hint->SetActive(true);
            if (auto* text = hint->GetComponent<engine::ui::Text>())
                text->SetText(LanguageAutoSet::GetLang(kConsentHintText, "请先勾选“我已阅读并同意”"));
        }
        return;
    }
    // Stored before moving on: from here ConsentWaiting is false, and the next gate goes past the
    // panel.
    engine::Preferences::SetInt(kConsentKey, 1);
    SetShown(pubsdkPanel.Get(), false);
    SetShown(invisibleMC.Get(), false);
    IsUserLoginConfirm();
}

void LoginStartView::IsUserLoginConfirm() {
    if (isLogined) {
        GoingLoading();
        return;
    }
    // All three buttons start hidden; OrvaneGlobalHandler shows those that match the SDK's list.
    SetShown(googleBtn.Get(), false);
    SetShown(facebookBtn.Get(), false);
    SetShown(guestBtn.Get(), false);
    switch (GameData::whichAdplatform) {
        case 1:
        case 2: {
            const GameData* data = GameData::instance.Get();
            // This flag may have been set by an earlier gate. Returning to the boot scene after a
            // login therefore goes straight to loading, although the new gate's own `isLogined` is
            // still false.
            if (data && data->isLogined) {
                GoingLoading();
                return;
            }
            object().SetActive(true);
            OrvaneGlobalHandler();
            return;
        }
        case 3:
            engine::Log::Info(kTag, "GameData.whichAdplatform = 3");
            GoingLoading();
            return;
        default: GoingLoading(); return;
    }
}

// Reads the SDK's login list and module name, prepares the callback and the buttons, and then
// either signs in as a guest or shows the buttons on offer. The callback must exist before any
// login starts, as each login is handed it.
void LoginStartView::OrvaneGlobalHandler() {
    // Start normally makes this; the check covers a call that comes before Start.
    if (!mOrvaneGlobal) mOrvaneGlobal = std::make_unique<OrvaneGlobal>();
    const std::optional<std::string> json = mOrvaneGlobal->GetSupportedLoginJson();
    loginTypeJson = json.value_or("");
    const std::optional<std::vector<std::string>> kinds = ReadKinds(json);
    engine::Log::Info(kTag, " 支持的平台>>>>> " + loginTypeJson);

    const std::optional<std::string> module = mOrvaneGlobal->GetModuleName();
    if (GameData* data = GameData::instance.Get(); data && module) data->moduleName = *module;

    // One callback for this gate's life; its handlers skip a gate that has gone.
    loginCallback_ = OrvaneLoginCallback::Create();
    engine::Handle<LoginStartView> self(this);
    loginCallback_->OnLoginSuccess.Add([self](OrvaneLoginCallback&, const EventArgsString& e) {
        if (LoginStartView* v = self.Get()) v->OnLoginSuccess(e.value);
    });
    loginCallback_->OnLoginFailed.Add([self](OrvaneLoginCallback&, const OrvaneError& e) {
        if (LoginStartView* v = self.Get()) v->OnLoginFailed(e.errorCode, e.errorMsg);
    });

    // Ties a button to one of the SDK's login methods, given as a member pointer. Old listeners
    // are removed first, so running the handler again leaves one login per click instead of two.
    auto bind = [self](engine::ui::Button* button, void (OrvaneGlobal::*login)(const std::shared_ptr<OrvaneLoginCallback>&) const) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self, login] {
            LoginStartView* v = self.Get();
            // The callback is read at click time, so a click uses the gate's current one. Clicks
            // after a successful login are ignored.
            if (v && v->mOrvaneGlobal && !v->isLogined) ((*v->mOrvaneGlobal).*login)(v->loginCallback_);
        });
    };
    bind(googleBtn.Get(), &OrvaneGlobal::LoginWithGoogle);
    bind(facebookBtn.Get(), &OrvaneGlobal::LoginWithFacebook);
    bind(guestBtn.Get(), &OrvaneGlobal::LoginWithAnonymous);

    if (isLogined) return;
    // Without a list there is nothing to choose from, so the guest login starts by itself and no
    // button is shown.
    if (!kinds) {
        mOrvaneGlobal->LoginWithAnonymous(loginCallback_);
        return;
    }
    for (const std::string& kind : *kinds) {
        // Any name other than "facebook" and "google" stands for the guest button: a list of
        // "google" and "device" shows the Google and guest buttons.
        if (kind == "facebook")
            SetShown(facebookBtn.Get(), true);
        else if (kind == "google")
            SetShown(googleBtn.Get(), true);
        else
            SetShown(guestBtn.Get(), true);
        engine::Log::Info(kTag, " 当前的平台>>>>> " + loginTypeJson);
    }
}

void LoginStartView::OnLoginSuccess(const std::string& reply) {
    // A second success answer is dropped, so the loading routine is not asked for twice.
    if (isLogined) return;
    // A reply that is not a user record is no login: the buttons stay for another try.
    const nlohmann::json user = reply.empty() ? nlohmann::json() : nlohmann::json::parse(reply, nullptr, false);
    if (reply.empty() || user.is_discarded() || !user.is_object()) {
        engine::Log::Warn(kTag, reply.empty() ? "the account login replied nothing: counted as a failed login"
                                              : "the account login reply is not a user record: counted as a failed login");
        return;
    }
    // The record names the player and holds a token: only the kind of login goes to the log.
    const auto kind = user.find("login_type");
    // The lookup relies on the object check above. A missing or non-text kind is logged as "?" and
    // does not fail the login.
    engine::Log::Info(kTag, std::string(" 登陆>>>>> ") + (kind != user.end() && kind->is_string() ? kind->get<std::string>() : "?"));
    // Both flags are set before loading starts: this one guards the current gate, the GameData one
    // serves gates made later.
    isLogined = true;
    if (GameData* data = GameData::instance.Get()) data->isLogined = true;
    GoingLoading();
}

// Only logs. `isLogined` stays false, so buttons already on screen accept another try.
void LoginStartView::OnLoginFailed(const std::string& code, const std::string& message) {
    engine::Log::Info(kTag, "errorCode:" + code + ",ErrorMsg:" + message);
}

void LoginStartView::GoingLoading() { LoadingController::StartOnBootPanel(); }

bool LoginStartView::AgreeForHeadlessRun() {
    LoginStartView* view = instance.Get();
    if (!view || !view->ConsentWaiting()) return false;
    engine::ui::Toggle* toggle = view->sToggle.Get();
    engine::ui::Button* enter = view->yEnterBtn.Get();
    if (!toggle || !enter) return false;
    // The toggle must go on before the press, because onSumitClick refuses an enter without it.
    // The press then runs the listener added in Start, which stores the consent and moves on to
    // the login step.
    toggle->SetIsOn(true);
    enter->Press();
    engine::Log::Info(kTag, "headless run: agreed to the consent panel as a player would (toggle on, enter)");
    return true;
}

void LoginStartView::ResetStatics() {
    instance.Reset();
    agreeForHeadlessRun = false;
}

}  // namespace tumble
