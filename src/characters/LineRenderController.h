#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class LineRenderer;
}

namespace tumble {

/// Hands a list of world points to the line renderer of its object (the body's straight line to
/// the tower). Owned by its object; the renderer is borrowed through a handle.
class LineRenderController : public engine::Component {
public:
    engine::Handle<engine::LineRenderer> line;

    /// Caches the renderer and turns its receiving of shadows off.
    void Awake() override;
    /// Replaces every point of the renderer with `listPath`, in order. The body may activate the
    /// line object and call this in the same frame, before set-up has run, so a renderer not yet
    /// cached is looked up here.
    void SetPoints(const std::vector<engine::Vector3>& listPath);

private:
    engine::LineRenderer* Renderer();
};

}  // namespace tumble
