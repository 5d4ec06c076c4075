#pragma once
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "host/JavaJNI.h"

namespace tumble {

/// The channel login's side of the host contract, on the object host::kLoginObject. Only the
/// calls and the two answers exist here; the login gate that acts on them comes later.
class ZQSDKController : public JavaJNI {
public:
    static engine::Handle<ZQSDKController> instance;

    void Awake() override;

    void SDKLogin();
    /// Reports the role to the channel: the player's name, the role level and the gold balance.
    void SubmitTest();
    void ExitGame();
    void SubmitExtraData(int dataType, const std::string& roleId, const std::string& lineId,
                         const std::string& roleName, const std::string& roleLv, const std::string& serverId,
                         const std::string& serverName, int money, const std::string& vip, const std::string& nCount);

    /// The host's answer to "sdkLogin": a JSON object with int member "code", 4 logged in, which
    /// starts the loading routine on the boot scene's panel. Returns the code read (none for an unreadable payload, which is logged and ignored).
    std::optional<int> sdkLoginCallBack(const std::string& data);
    void sdkLogoutCallBack(const std::string& data);

    static void ResetStatics();
};

}  // namespace tumble
