#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The stage's pick-up items. The items themselves are not part of the game yet: the bootstrap
/// asks for them and the factory counts the request.
///
/// One per stage scene, owned by its scene object; `instance` is a handle.
class PropFactory : public engine::Component {
public:
    static engine::Handle<PropFactory> instance;
    int createRequests = 0;

    void Awake() override { instance = this; }
    void createProps() { ++createRequests; }
    static void ResetStatics() { instance.Reset(); }
};

}  // namespace tumble
