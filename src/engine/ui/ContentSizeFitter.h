#pragma once
#include "engine/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine::ui {

/// Sets its RectTransform's size along the chosen axes to the preferred size of the layout
/// group on the same object (the grid's, for now). Runs before the group places children.
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::PreferredSize;
    void ApplyLayout() override;
    int layoutOrder() const override { return 0; }
};

}  // namespace engine::ui
