/*
 * Keeps a handle to the copy created last and, under ad setting 1, asks the host to start the
 * social network's ad SDK.
 */
#include "host/RewardedVideoAdScene.h"

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "engine/Log.h"
#include "host/HostApplication.h"
#include "host/HostContract.h"

namespace tumble {

engine::Handle<RewardedVideoAdScene> RewardedVideoAdScene::Instance;
static const ClassStatics::Registrar kStaticsRewardedVideoAdScene{"RewardedVideoAdScene",
                                                                   &RewardedVideoAdScene::ResetStatics};

namespace {
constexpr int kSocialNetworkSetting = 1;
}  // namespace

void RewardedVideoAdScene::Awake() {
    // Set before the setting is checked, so the handle leads here under every ad setting.
    Instance = this;
    if (GameData::whichAdplatform != kSocialNetworkSetting) return;
    HostApplication* host = HostApplication::Current();
    if (!host) {
        engine::Log::Info("Ads", "no host: the social network's ad SDK is not started");
        return;
    }
    // A refused start is logged and not tried again here; the component stays in place either way.
    const HostCallResult started = host->Call(host::kSocialAdsInit, {});
    if (!started.ok) engine::Log::Warn("Ads", "the social network's ad SDK did not start: " + started.error);
}

void RewardedVideoAdScene::OnDestroy() { engine::Log::Info("Ads", "RewardedVideoAdTest was destroyed!"); }

void RewardedVideoAdScene::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
