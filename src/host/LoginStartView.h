#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Object;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace tumble {

namespace Orvane::SDK {
class OrvaneGlobal;
class OrvaneLoginCallback;
}  // namespace Orvane::SDK

/// The boot scene's login gate. Until the player has agreed once (preference "PubSDKEntered"),
/// a consent panel stands over the loading screen: its enter button goes on only with the
/// toggle on. Then, by the ad setting: 1 and 2 sign in through the publisher's account SDK with
/// the buttons of the logins it offers (a guest login by itself when it offers no list), once
/// per run; 3 and any other value go straight on. Going on starts the loading routine.
///
/// A login counts only with a reply that reads as a user record; the record's user id, name and
/// token are neither logged nor kept. The SDK's answers reach the gate on the main thread.
///
/// Owned by its object in the boot scene, made anew on every pass.
class LoginStartView : public engine::Component {
public:
    static engine::Handle<LoginStartView> instance;
    /// Set by the runs without a player: the consent panel, when it shows, is answered at once
    /// as a player would answer it (AgreeForHeadlessRun), in the same frame.
    static bool agreeForHeadlessRun;

    std::unique_ptr<Orvane::SDK::OrvaneGlobal> mOrvaneGlobal;
    std::string loginTypeJson;
    bool isLogined = false;
    /// Set in the scene: the consent step is skipped.
    bool IsProtocoled = false;
    engine::Handle<engine::ui::Button> googleBtn;
    engine::Handle<engine::ui::Button> facebookBtn;
    engine::Handle<engine::ui::Button> guestBtn;
    engine::Handle<engine::Object> pubsdkPanel;  ///< the consent panel
    engine::Handle<engine::ui::Button> yEnterBtn;
    engine::Handle<engine::ui::Toggle> sToggle;
    engine::Handle<engine::Object> invisibleMC;  ///< the cover shown with the consent panel
    /// The line under the toggle that tells a player who pressed enter without agreeing what to do.
    engine::Handle<engine::Object> consentHint;
    /// Its text id.
    static constexpr int kConsentHintText = 14781;

    LoginStartView();
    ~LoginStartView() override;

    void Start() override;
    void IsProtocoleConfirm();
    /// The consent panel's enter button.
    void onSumitClick();
    void IsUserLoginConfirm();
    /// The account SDK's login.
    void OrvaneGlobalHandler();
    /// Starts the loading routine on "Canvas/Panel"; does nothing when the panel has no
    /// loading component or the routine already runs.
    void GoingLoading();

    /// True while the consent panel waits for the player.
    bool ConsentWaiting() const;
    /// For the runs without a player: when the consent panel waits, turns its toggle on and
    /// presses enter as a player would, and logs that it did. False when nothing waited.
    static bool AgreeForHeadlessRun();

    static void ResetStatics();

private:
    void OnLoginSuccess(const std::string& reply);
    void OnLoginFailed(const std::string& code, const std::string& message);

    std::shared_ptr<Orvane::SDK::OrvaneLoginCallback> loginCallback_;
};

}  // namespace tumble
