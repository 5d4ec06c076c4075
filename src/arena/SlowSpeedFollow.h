#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// Keeps an item effect on the body it decorates: each frame the effect's object moves to the
/// followed object, while that exists and is active.
///
/// Owned by the effect object; `floow` is a handle to the followed object.
class SlowSpeedFollow : public engine::Component {
public:
    engine::Handle<engine::Object> floow;

    void Update() override;
};

}  // namespace tumble
