#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Ad back-end 1's holder of the social network's ad SDK: with ad setting 1 it starts the SDK
/// through the host when it is created (its one initialisation call). It shows no ad and holds
/// no ad object. Made once per run with the host services, on an object that survives scene
/// loads.
class RewardedVideoAdScene : public engine::Component {
public:
    static engine::Handle<RewardedVideoAdScene> Instance;

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();
};

}  // namespace tumble
