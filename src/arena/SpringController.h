#pragma once
#include "engine/Component.h"

namespace tumble {

/// The jump item's spring under a body: it bounces each time the body jumps.
///
/// Owned by the spring effect object; its animator sits on the same object.
class SpringController : public engine::Component {
public:
    /// Plays the bounce from its start.
    void play();
    /// Back to rest.
    void hide();
};

}  // namespace tumble
