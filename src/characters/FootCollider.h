#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Collision;
class Object;
}  // namespace engine

namespace tumble {

class IBody;

/// On each foot: relays the foot's ongoing contacts to its body's match, for the stage's
/// falling-floor trap.
/// Owned by the foot object.
class FootCollider : public engine::Component {
public:
    engine::Handle<IBody> human;    ///< the player body above the foot
    engine::Handle<IBody> aiHuman;  ///< the bot body above the foot
    engine::Handle<engine::Object> selfRole;
    bool isTowerCollider = false;
    engine::Handle<engine::Object> stayTower;

    void OnEnable() override;
    void OnCollisionStay(const engine::Collision& collision) override;
    engine::Object* GetBodyObject() const;
};

}  // namespace tumble
