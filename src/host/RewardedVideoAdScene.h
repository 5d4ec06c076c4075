#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Ad back-end 1's holder of the social network's ad SDK. That SDK exists only on the phone, so
/// here the component only keeps its `Instance` and says when it goes; it holds no ad object.
class RewardedVideoAdScene : public engine::Component {
public:
    static engine::Handle<RewardedVideoAdScene> Instance;

    void Awake() override;
    void OnDestroy() override;

    static void ResetStatics();
};

}  // namespace tumble
