#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Ad back-end 1's placement list: eight rewarded placements ("<application id>_<placement
/// id>", fifteen digits each), appended in order to `rewardADid` when the component starts.
/// The back-end shows no ads in this build; only the list and its log lines exist.
class InitAdController : public engine::Component {
public:
    static engine::Handle<InitAdController> Instance;
    static std::vector<std::string> rewardADid;

    std::string rewardedAd1, rewardedAd2, rewardedAd3, rewardedAd4;
    std::string rewardedAd5, rewardedAd6, rewardedAd7, rewardedAd8;

    void Awake() override;
    void Start() override;

    static void ResetStatics();
};

}  // namespace tumble
