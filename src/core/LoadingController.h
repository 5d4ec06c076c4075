#pragma once
#include "engine/Component.h"

namespace tumble {

/// The boot scene's loading panel. For now it only carries the finished-parse counter; the
/// loading routine that reads it comes with the boot scene.
class LoadingController : public engine::Component {
public:
    /// Raised by one at the end of every complete parse of a counting table reader. Never lowered
    /// while the game runs, so the loading screen compares it against what it expects per pass.
    static int loadingEpr;
};

}  // namespace tumble
