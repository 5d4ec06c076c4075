#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace tumble {

/// The push gear beside the tower pads: while a body fills a pad it pushes its block out, and
/// when the push clip ends the block falls back.
///
/// Owned by the gear's object; `instance` is a handle, empty on stages without the gear.
class PushGearController : public engine::Component {
public:
    static engine::Handle<PushGearController> instance;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Object> pushBox;  ///< the child "pzt2"

    void Awake() override;
    /// Adds "PushEndEvent" at the end of the animator's second clip and finds the block.
    void Start() override;
    /// The animator's trigger "push".
    void PushAnimation();
    /// The animator's trigger "fall".
    void FallAnimation();
};

}  // namespace tumble
