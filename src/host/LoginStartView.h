#pragma once
#include "engine/Component.h"

namespace tumble {

/// The boot scene's login gate. The consent panel and the publisher's sign-in are not in the
/// game yet, so the gate opens at once: when it first runs it hands over to the loading routine.
///
/// Owned by its object in the boot scene; made anew on every pass.
class LoginStartView : public engine::Component {
public:
    void Start() override;
    /// Starts the loading routine on "Canvas/Panel"; does nothing when the panel has no
    /// loading component. Called once consent and login are done.
    void GoingLoading();
};

}  // namespace tumble
