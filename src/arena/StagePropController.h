#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The stage's bomb prop, as far as the carrying body reads it.
///
/// Owned by the prop's object; `instance` is a handle.
class StagePropController : public engine::Component {
public:
    static engine::Handle<StagePropController> instance;
    /// The player carries the prop.
    bool useStageProp = false;
    /// The prop is armed (a body that touches it starts its bomb count-down).
    bool isUsePropBool = false;

    void Awake() override { instance = this; }
};

}  // namespace tumble
