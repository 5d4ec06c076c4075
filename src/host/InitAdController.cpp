#include "host/InitAdController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<InitAdController> InitAdController::Instance;
std::vector<std::string> InitAdController::rewardADid;
static const ClassStatics::Registrar kStaticsInitAdController{"InitAdController", &InitAdController::ResetStatics};

void InitAdController::Awake() { Instance = this; }

void InitAdController::Start() {
    for (const std::string* id : {&rewardedAd1, &rewardedAd2, &rewardedAd3, &rewardedAd4, &rewardedAd5, &rewardedAd6,
                                  &rewardedAd7, &rewardedAd8})
        rewardADid.push_back(*id);
}

void InitAdController::ResetStatics() {
    Instance.Reset();
    rewardADid.clear();
}

}  // namespace tumble
