#pragma once
#include "engine/Component.h"

namespace engine {
class Object;
}

namespace tumble {

/// The catcher under the stage: whatever falls onto it is hidden, except items and magic
/// boxes, which bring themselves back. Owned by the catcher object (a trigger volume).
class GroudDownController : public engine::Component {
public:
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Catch(engine::Object& other);
};

}  // namespace tumble
