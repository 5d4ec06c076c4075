#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The match's magic boxes and the balls in flight that bodies and bots look at.
///
/// One per stage scene (and the training scene); `instance` is a handle.
class CatchManager : public engine::Component {
public:
    static engine::Handle<CatchManager> instance;

    void Awake() override { instance = this; }
    void CreateCatchs() {}  ///< makes the match's magic boxes (the box keeper fills it in)
};

}  // namespace tumble
