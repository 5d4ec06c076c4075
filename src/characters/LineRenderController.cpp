/*
 * Passes a path of world points to the object's line renderer, which is looked up on first need
 * and then kept in a handle.
 */
#include "characters/LineRenderController.h"

#include "engine/render/LineRenderer.h"

namespace tumble {

engine::LineRenderer* LineRenderController::Renderer() {
    // A failed lookup leaves the handle empty, so the next call searches again.
    if (engine::LineRenderer* cached = line.Get()) return cached;
    engine::LineRenderer* found = GetComponent<engine::LineRenderer>();
    line = found;
    // The line lies on the floor's level; shadows on it would only flicker.
    if (found) found->receiveShadows = false;
    return found;
}

void LineRenderController::Awake() { Renderer(); }

void LineRenderController::SetPoints(const std::vector<engine::Vector3>& listPath) {
    engine::LineRenderer* renderer = Renderer();
    if (!renderer) return;
    renderer->SetPositionCount(static_cast<int>(listPath.size()));
    for (size_t i = 0; i < listPath.size(); ++i) renderer->SetPosition(static_cast<int>(i), listPath[i]);
}

}  // namespace tumble
