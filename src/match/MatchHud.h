#pragma once

namespace engine {
class Object;
}

namespace tumble {

class UIController;

/// Builds the match HUD canvas (every panel and child the HUD and the match look up) under the
/// stage's root and returns its UIController.
UIController& BuildMatchHud(engine::Object& sceneRoot);

}  // namespace tumble
