#pragma once
#include "engine/Component.h"

namespace tumble {

/// The begin panel's start button: closes the panel, opens the game panel and starts the ready
/// count-down.
///
/// Owned by the begin panel.
class BeginPanelClick : public engine::Component {
public:
    void beginClick();
};

}  // namespace tumble
