#pragma once

namespace engine::ui {

/// A component that sizes or places rectangles in the canvases' layout pass. The pass visits
/// objects top-down; on one object, controllers run by ascending layoutOrder (sizers, 0, before
/// placers, 1), so a parent is final before its children are placed.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void ApplyLayout() = 0;
    virtual int layoutOrder() const = 0;
};

}  // namespace engine::ui
