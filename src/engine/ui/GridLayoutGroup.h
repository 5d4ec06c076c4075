#pragma once
#include "engine/Component.h"
#include "engine/ui/LayoutController.h"

namespace engine::ui {

/// Places the active children (with a RectTransform) of its object in a grid of equal cells,
/// in sibling order, rows first from the upper-left corner: each child gets both anchors at
/// the upper-left corner (0, 1), keeps its pivot, and gets sizeDelta = cellSize. Columns: constraintCount with FixedColumnCount, ceil(n / constraintCount) with
/// FixedRowCount, else as many as fit the width (at least 1). Canvas units.
class GridLayoutGroup : public Component, public ILayoutController {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    /// Columns and rows the grid uses now.
    void GridShape(int& columns, int& rows) const;
    /// Size the children need (padding included).
    Vector2 PreferredSize() const;
    void ApplyLayout() override;
    int layoutOrder() const override { return 1; }

private:
    int ChildCount() const;
};

}  // namespace engine::ui
