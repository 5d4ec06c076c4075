#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Collision;
}

namespace tumble {

class IBody;

/// The falling-floor trap of the fall-road stage. Only the part the characters call stands here:
/// the feet report every ongoing contact; the trap's own rules belong to the arena.
/// Owned by its stage object; `instance` is empty on other stages.
class FallGearController : public engine::Component {
public:
    static engine::Handle<FallGearController> instance;

    void Awake() override { instance = this; }

    /// An ongoing foot contact of the player's body (player set) or a bot's (bot set).
    virtual void OnMyCollisionStay(const engine::Collision& /*contact*/, IBody* /*player*/, IBody* /*bot*/) {}
};

}  // namespace tumble
