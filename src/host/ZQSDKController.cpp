/*
 * Passes login, exit and role reports to the host through CallJavaFunc and takes in the host's
 * login and logout answers. A press on the button at Canvas/login leads to SDKLogin, and the
 * answer comes in through sdkLoginCallBack. On code 4 that sets isLogin, hides the button and,
 * where the boot panel is present, reports the role before it starts loading. sdkLogoutCallBack
 * clears the flag and goes back to the loading scene.
 */
#include "host/ZQSDKController.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "host/HostContract.h"
#include "host/HostRecords.h"

namespace tumble {

engine::Handle<ZQSDKController> ZQSDKController::instance;
static const ClassStatics::Registrar kStaticsZQSDKController{"ZQSDKController", &ZQSDKController::ResetStatics};

namespace {
constexpr const char* kTag = "Login";
constexpr const char* kLoginButtonPath = "Canvas/login";
constexpr int kLoggedIn = 4;
}  // namespace

void ZQSDKController::Awake() {
    // The first instance keeps the handle; a later one does not take it over while it is set.
    if (!instance) instance = this;
    engine::Object::DontDestroyOnLoad(&object());
}

void ZQSDKController::Start() {
    engine::Object* button = engine::Object::Find(kLoginButtonPath);
    // Kept so that the login answer can hide the button later.
    login = button;
    if (!button) return;
    if (auto* b = button->GetComponent<engine::ui::Button>()) {
        // The listener holds a handle, not a bare pointer, so a click after this component is gone
        // does nothing.
        engine::Handle<ZQSDKController> self(this);
        b->onClick.AddListener([self] {
            if (ZQSDKController* c = self.Get()) c->SDKLogin();
        });
    }
}

void ZQSDKController::SDKLogin() {
    engine::Log::Info(kTag, "SDKLogin!!!!!!");
    CallJavaFunc(host::kSdkLogin);
}

void ZQSDKController::ExitGame() {
    engine::Log::Info(kTag, "ExitGame!!!!!!");
    CallJavaFunc(host::kExitGame);
}

void ZQSDKController::SubmitExtraData(int dataType, const std::string& roleId, const std::string& lineId,
                                      const std::string& roleName, const std::string& roleLv,
                                      const std::string& serverId, const std::string& serverName, int money,
                                      const std::string& vip, const std::string& nCount) {
    CallJavaFunc(host::kSubmitExtraData,
                 {dataType, roleId, lineId, roleName, roleLv, serverId, serverName, money, vip, nCount});
}

void ZQSDKController::SubmitTest() {
    const int madelId = engine::Preferences::GetInt("MadelLevelId");
    const HostRecords& records = HostRecordsHolder::Find();
    // Only a stored id above 0 is looked up; otherwise the role is reported with level 0.
    const int level = madelId > 0 ? records.MedalLevelOf(madelId) : 0;
    SubmitExtraData(1, "1", "1", engine::Preferences::GetString("Name"), std::to_string(level), "0", "serverName",
                    records.Gold(), "0", "0");
}

std::optional<int> ZQSDKController::sdkLoginCallBack(const std::string& data) {
    const std::optional<int> code = host::ReadIntMember(data, "code");
    // A payload without a readable code leaves the login flag and the button as they are.
    if (!code) {
        engine::Log::Warn(kTag, "sdkLoginCallBack: unreadable payload \"" + engine::Log::Excerpt(data) + "\": ignored");
        return std::nullopt;
    }
    if (*code == kLoggedIn) {
        isLogin = true;
        if (engine::Object* button = login.Get()) button->SetActive(false);
        // Loading starts only where the canvas panel carries a LoadingController; elsewhere a
        // login just sets the flag and hides the button.
        const engine::Object* panel = engine::Object::Find(names::kCanvasPanel);
        if (panel && panel->GetComponent<LoadingController>()) {
            SubmitTest();
            LoadingController::StartOnBootPanel();
        }
    }
    engine::Log::Info(kTag, "sdkLoginCallBack  code= " + std::to_string(*code));
    return code;
}

void ZQSDKController::sdkLogoutCallBack(const std::string& data) {
    (void)data;
    engine::Log::Info(kTag, "sdkLogoutCallBack");
    isLogin = false;
    engine::SceneManager::LoadScene(names::kLoadingScene);
}

void ZQSDKController::ResetStatics() { instance.Reset(); }

}  // namespace tumble
