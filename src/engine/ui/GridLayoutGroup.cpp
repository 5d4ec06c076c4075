/*
 * Arranges active children that have a RectTransform into equal cells, filled row by row from the
 * top-left, and sizes the object to fit them. GridShape derives columns and rows for both
 * PreferredSize and ApplyLayout, so measuring and placing agree. The fitter must run before the
 * grid places children, as its layout order says.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

int GridLayoutGroup::ChildCount() const {
    int n = 0;
    for (Transform* child : transform().children())
        if (child->object().activeSelf() && child->object().GetComponent<RectTransform>()) ++n;
    return n;
}

void GridLayoutGroup::GridShape(int& columns, int& rows) const {
    const int n = ChildCount();
    const int k = std::max(1, constraintCount);
    switch (constraint) {
    case Constraint::FixedColumnCount: columns = k; break;
    // Rounds up: 7 children in 3 rows need 3 columns.
    case Constraint::FixedRowCount: columns = std::max(1, (n + k - 1) / k); break;
    case Constraint::Flexible: {
        const RectTransform* rt = GetComponent<RectTransform>();
        const float width = rt ? rt->rect().width : 0.0f;
        const float step = cellSize.x + spacing.x;
        // Columns need one gap fewer than their number, so one spacing is added before dividing:
        // width 320, cells 100, gap 10 and no padding give 330 / 110 = 3. The small addend keeps
        // rounding error from losing a column that just fits.
        columns = step > 0 ? static_cast<int>(std::floor((width - paddingLeft - paddingRight + spacing.x + 0.001f) / step)) : 1;
        columns = std::max(1, columns);
        break;
    }
    }
    rows = n == 0 ? 0 : (n + columns - 1) / columns;
    if (constraint == Constraint::FixedRowCount) rows = std::max(rows, n == 0 ? 0 : std::min(k, n));
}

Vector2 GridLayoutGroup::PreferredSize() const {
    int columns = 1, rows = 0;
    GridShape(columns, rows);
    const int n = ChildCount();
    // Unfilled columns take no width: 2 children in a 5-column grid measure as 2.
    const int usedColumns = std::min(columns, n);
    const auto extent = [](int count, float cell, float gap) { return count > 0 ? count * cell + (count - 1) * gap : 0.0f; };
    return {paddingLeft + paddingRight + extent(usedColumns, cellSize.x, spacing.x),
            paddingTop + paddingBottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::ApplyLayout() {
    int columns = 1, rows = 0;
    GridShape(columns, rows);
    int i = 0;
    for (Transform* child : transform().children()) {
        if (!child->object().activeSelf()) continue;
        auto* rt = child->object().GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = i % columns, row = i / columns;
        const Vector2 pivot = rt->pivot();
        rt->SetAnchors(Vector2(0.0f, 1.0f), Vector2(0.0f, 1.0f));
        rt->SetSizeDelta(cellSize);
        // The anchor is the parent's top-left with y up, so rows go negative. The pivot terms
        // shift each child so its cell stays put whatever its pivot.
        rt->SetAnchoredPosition(Vector2(paddingLeft + col * (cellSize.x + spacing.x) + pivot.x * cellSize.x,
                                        -(paddingTop + row * (cellSize.y + spacing.y) + (1.0f - pivot.y) * cellSize.y)));
        // Counts placed children only, so skipped ones leave no hole.
        ++i;
    }
}

void ContentSizeFitter::ApplyLayout() {
    auto* rt = GetComponent<RectTransform>();
    auto* grid = GetComponent<GridLayoutGroup>();
    if (!rt || !grid) return;
    const Vector2 size = grid->PreferredSize();
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

}  // namespace engine::ui
