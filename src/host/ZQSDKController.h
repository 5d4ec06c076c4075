#pragma once
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "host/JavaJNI.h"

namespace engine {
class Object;
}

namespace tumble {

/// The channel SDK's login gate, on the object host::kLoginObject, which survives scene loads.
/// A login button ("Canvas/login", where a scene offers one) asks the host to log in; the host's
/// answer with code 4 reports the player's role data and starts the loading routine (once per
/// pass, whichever gate starts it). A logout sends the game back to the boot scene.
class ZQSDKController : public JavaJNI {
public:
    static engine::Handle<ZQSDKController> instance;

    /// The channel login succeeded and no logout followed.
    bool isLogin = false;
    /// The channel login button, found when the component starts.
    engine::Handle<engine::Object> login;

    void Awake() override;
    void Start() override;

    void SDKLogin();
    void ExitGame();
    void SubmitExtraData(int dataType, const std::string& roleId, const std::string& lineId,
                         const std::string& roleName, const std::string& roleLv, const std::string& serverId,
                         const std::string& serverName, int money, const std::string& vip, const std::string& nCount);
    /// Reports the role data: the player's name, medal level ("0" without one) and gold.
    void SubmitTest();

    /// The host's answer to "sdkLogin": a JSON object with int member "code", 4 logged in.
    /// Returns the code read (none for an unreadable payload, which is logged and ignored).
    std::optional<int> sdkLoginCallBack(const std::string& data);
    void sdkLogoutCallBack(const std::string& data);

    static void ResetStatics();
};

}  // namespace tumble
