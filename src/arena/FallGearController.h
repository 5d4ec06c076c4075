#pragma once
#include "characters/FootContactReceiver.h"
#include "engine/Handle.h"

namespace tumble {

/// The falling-floor trap of the fall-road stage. Only the part the characters call stands here:
/// the feet report every ongoing contact (OnMyCollisionStay); the trap's own rules belong to the
/// arena. Owned by its stage object; `instance` is empty on other stages.
class FallGearController : public FootContactReceiver {
public:
    static engine::Handle<FallGearController> instance;

    void Awake() override {
        instance = this;
        current = this;
    }
};

}  // namespace tumble
