#pragma once
#include <functional>

#include "engine/Component.h"

namespace engine {
class Object;
}

namespace tumble {

/// The catcher under the stage: whatever falls onto it is hidden, except items and magic
/// boxes, which bring themselves back. Owned by the catcher object (a trigger volume).
class GroudDownController : public engine::Component {
public:
    /// Ends for good what would otherwise only be hidden, when it returns true. The stage sets
    /// it for free balls: nothing ever shows a hidden ball again, so without it every ball that
    /// falls off the stage stays in the scene, dots and all, until the match ends.
    std::function<bool(engine::Object&)> endsForGood;

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Catch(engine::Object& other);
};

}  // namespace tumble
