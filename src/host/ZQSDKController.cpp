#include "host/ZQSDKController.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "host/HostContract.h"
#include "host/HostHooks.h"

namespace tumble {

engine::Handle<ZQSDKController> ZQSDKController::instance;
static const ClassStatics::Registrar kStaticsZQSDKController{"ZQSDKController", &ZQSDKController::ResetStatics};

void ZQSDKController::Awake() {
    if (!instance) instance = this;
    engine::Object::DontDestroyOnLoad(&object());
}

void ZQSDKController::SDKLogin() { CallJavaFunc(host::kSdkLogin); }

void ZQSDKController::SubmitTest() {
    const int madelId = engine::Preferences::GetInt("MadelLevelId");
    const auto& levelOf = HostHooks::Get().medalLevelOf;
    const int level = madelId > 0 && levelOf ? levelOf(madelId) : 0;
    SubmitExtraData(1, "1", "1", engine::Preferences::GetString("Name"), std::to_string(level), "0", "serverName",
                    engine::Preferences::GetInt("Gold"), "0", "0");
}

void ZQSDKController::ExitGame() { CallJavaFunc(host::kExitGame); }

void ZQSDKController::SubmitExtraData(int dataType, const std::string& roleId, const std::string& lineId,
                                      const std::string& roleName, const std::string& roleLv,
                                      const std::string& serverId, const std::string& serverName, int money,
                                      const std::string& vip, const std::string& nCount) {
    CallJavaFunc(host::kSubmitExtraData,
                 {dataType, roleId, lineId, roleName, roleLv, serverId, serverName, money, vip, nCount});
}

std::optional<int> ZQSDKController::sdkLoginCallBack(const std::string& data) {
    const std::optional<int> code = host::ReadIntMember(data, "code");
    if (!code) {
        engine::Log::Warn("Login", "sdkLoginCallBack: unreadable payload \"" + engine::Log::Excerpt(data) + "\": ignored");
        return std::nullopt;
    }
    engine::Log::Info("Login", "sdkLoginCallBack code=" + std::to_string(*code));
    if (*code == 4) LoadingController::StartOnBootPanel();
    return code;
}

void ZQSDKController::sdkLogoutCallBack(const std::string& data) {
    (void)data;
    engine::Log::Info("Login", "sdkLogoutCallBack");
}

void ZQSDKController::ResetStatics() { instance.Reset(); }

}  // namespace tumble
