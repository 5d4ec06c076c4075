#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The match bootstrap, as far as the bodies read it.
///
/// Owned by its scene object; `instance` is a handle to the last one created.
class StartGame : public engine::Component {
public:
    static engine::Handle<StartGame> instance;
    /// True means input is allowed (set at GO).
    static bool disableInput;
    bool readyGamesIsGO = false;
    /// The bodies show their life pips while this is on.
    bool isShowLifeImage = false;

    void Awake() override { instance = this; }
    static void ResetStatics() {
        instance.Reset();
        disableInput = false;
    }
};

}  // namespace tumble
