#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// The menu music's holder. The first one made becomes `Instance` and outlives scene loads, so
/// the music plays on while the menu and the boot scene alternate; it ends only when someone
/// calls destoryStay (a match is about to start). Copies made by later menu scenes while it
/// lives stay idle and end with their scene.
///
/// Owned by its object; others reach it through `Instance`, which reads empty once it is gone.
class StayController : public engine::Component {
public:
    static engine::Handle<StayController> Instance;
    /// True until the first adAudio call on this holder.
    bool isFirst = true;

    void Awake() override;
    /// Starts the menu music on the "autoStay" object (its own child when it has one), once per
    /// holder; later calls do nothing.
    void adAudio();
    /// Destroys the holder, and with it the menu music.
    void destoryStay();

    /// The holder in `Instance` when it is alive and not being destroyed; nullptr otherwise.
    static StayController* Alive();
    static void ResetStatics();
};

}  // namespace tumble
