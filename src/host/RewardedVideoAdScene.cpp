#include "host/RewardedVideoAdScene.h"

#include "core/ClassStatics.h"
#include "engine/Log.h"

namespace tumble {

engine::Handle<RewardedVideoAdScene> RewardedVideoAdScene::Instance;
static const ClassStatics::Registrar kStaticsRewardedVideoAdScene{"RewardedVideoAdScene",
                                                                   &RewardedVideoAdScene::ResetStatics};

void RewardedVideoAdScene::Awake() { Instance = this; }

void RewardedVideoAdScene::OnDestroy() { engine::Log::Info("Ads", "RewardedVideoAdTest was destroyed!"); }

void RewardedVideoAdScene::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
