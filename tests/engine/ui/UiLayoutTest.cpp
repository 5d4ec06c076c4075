/*
 * Checks where UI rectangles land in window pixels and what the canvas turns them into for
 * drawing. The fixture sets a 1080×1920 screen with one canvas. The tests hang objects under it,
 * set anchors, pivots or layout components, and read the result back as world corners, anchored
 * positions or the quads of the frame's draw list. Canvas units have y up with the origin at the
 * centre, while window pixels have y down from the top-left, so canvas (0, 0) is pixel (540, 960).
 * Layout and draw data are refreshed by explicit calls such as Sync, UpdateLayout and
 * BuildDrawList.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"

using namespace engine;
using namespace engine::ui;

namespace {

class UiLayout : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The size is set before the canvas exists. At 1080×1920 the scale factor is 1, so one
        // canvas unit is one window pixel and the expected numbers below can be worked out
        // directly.
        Canvas::SetScreenSize(1080, 1920);
        canvas = CreateCanvas();
    }
    Object* canvas = nullptr;
};

void ExpectNear(Vector2 a, Vector2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

}  // namespace

TEST_F(UiLayout, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    // Window-pixel corners (top-left, bottom-right) of a child of a 400×200 panel centred on screen.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchored, size;
        Vector2 topLeft, bottomRight;
    } cases[] = {
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {590, 985}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {350, 880}, {450, 930}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50}, {640, 1010}, {740, 1060}},
        {"stretched, inset 10", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {350, 870}, {730, 1050}},
        {"stretch x, moved up", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 30}, {0, 40}, {340, 910}, {740, 950}},
    };
    // Centred on pixel (540, 960), the panel covers x 340 to 740 and y 860 to 1060. The top-left
    // case starts at (340, 860) and moves by (10, -20) with y up, giving (350, 880). In the inset
    // case the size is added to the stretched 400×200, so -20 leaves 380×180.
    Object* panel = CreateUiObject("panel", &canvas->transform(), {400, 200});
    for (const Case& c : cases) {
        Object* o = CreateUiObject(c.name, &panel->transform());
        auto* rt = o->GetComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.size);
        rt->SetAnchoredPosition(c.anchored);
        const auto w = rt->GetWorldCorners();  // BL, TL, TR, BR
        ExpectNear(RectTransformUtility::WorldToScreenPoint(w[1]), c.topLeft, c.name);
        ExpectNear(RectTransformUtility::WorldToScreenPoint(w[3]), c.bottomRight, c.name);
    }
}

TEST_F(UiLayout, MovingTheTransformBecomesTheAnchoredPositionAndSurvivesParentResize) {
    Object* panel = CreateUiObject("panel", &canvas->transform(), {400, 200});
    Object* o = CreateUiObject("child", &panel->transform(), {10, 10});
    auto* rt = o->GetComponent<RectTransform>();
    // Both anchors sit on the panel's top-right corner, (200, 100) from its centre, so an anchored
    // position of (-5, -5) puts the child at (195, 95).
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-5, -5});
    EXPECT_EQ(o->transform().localPosition(), Vector3(195, 95, 0));
    o->transform().SetLocalPosition({100, 0, 0});
    // The direct move is read back relative to the anchor: (100, 0) minus the corner (200, 100) is
    // (-100, -100).
    ExpectNear(rt->anchoredPosition(), {-100, -100}, "after a direct move");
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 200});
    // Sync places the child again from the resized parent. The corner is now at (300, 100), and
    // the kept offset of (-100, -100) gives (200, 0).
    rt->Sync();
    EXPECT_EQ(o->transform().localPosition(), Vector3(200, 0, 0)) << "stays anchored to the moved corner";
}

// Setting the anchored position places the pivot from the parent's rectangle as it is now, over
// a direct move and a parent resized since, and keeps the depth the Transform was given.
TEST_F(UiLayout, SettingTheAnchoredPositionOverridesADirectMoveAndFollowsTheParentsSize) {
    Object* panel = CreateUiObject("panel", &canvas->transform(), {400, 200});
    Object* o = CreateUiObject("child", &panel->transform(), {10, 10});
    auto* rt = o->GetComponent<RectTransform>();
    rt->SetAnchors({1, 1}, {1, 1});
    rt->SetAnchoredPosition({-5, -5});
    // The z of 7 is there to be preserved: the anchored position has no depth, so the later
    // placements may change x and y alone.
    o->transform().SetLocalPosition({100, 0, 7});
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 300});
    rt->SetAnchoredPosition({3, 4});
    // The 600×300 panel has its corner at (300, 150), and adding (3, 4) gives (303, 154). No Sync
    // comes in between, so the setter itself must use the parent's present size.
    EXPECT_EQ(o->transform().localPosition(), Vector3(303, 154, 7));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(3, 4));
    rt->Sync();
    EXPECT_EQ(o->transform().localPosition(), Vector3(303, 154, 7)) << "the place written is the place kept";
    panel->GetComponent<RectTransform>()->SetSizeDelta({400, 200});
    rt->Sync();
    // Back at 400×200 the corner is (200, 100), so the same offset of (3, 4) now gives (203, 104).
    EXPECT_EQ(o->transform().localPosition(), Vector3(203, 104, 7)) << "and it follows the parent on";
}

TEST_F(UiLayout, ScaleFactorMatchesWidthOrHeight) {
    auto* c = canvas->GetComponent<Canvas>();
    struct Case {
        Vector2 screen;
        // A match of 0 follows the width and 1 follows the height: 1080×960 gives 1080/1080 = 1 or
        // 960/1920 = 0.5. The last row tells a geometric blend from a plain average: the ratios 2
        // and 0.5 at match 0.5 give √(2 × 0.5) = 1, where an average would give 1.25.
        float match, scale;
    } cases[] = {{{1080, 1920}, 0, 1}, {{540, 960}, 0, 0.5f}, {{1080, 960}, 0, 1}, {{1080, 960}, 1, 0.5f},
                 {{2160, 960}, 0.5f, 1}};
    for (const Case& k : cases) {
        c->matchWidthOrHeight = k.match;
        EXPECT_NEAR(c->ComputeScaleFactor(k.screen), k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y << " m" << k.match;
    }
    Canvas::SetScreenSize(540, 960);
    c->matchWidthOrHeight = 0;
    Canvas::UpdateLayout();
    Object* o = CreateUiObject("o", &canvas->transform(), {100, 100});
    const auto w = o->GetComponent<RectTransform>()->GetWorldCorners();
    // On a 540×960 screen the centre is (270, 480) and the 100-unit widget covers 50 pixels, so
    // its top-left is 25 pixels up and left of the centre.
    ExpectNear(RectTransformUtility::WorldToScreenPoint(w[1]), {245, 455}, "half-size screen halves the widget");
}

TEST_F(UiLayout, ScreenPointToLocalPointFollowsRotationAndScale) {
    // The pivot lies 100 units right of the centre, at pixel (640, 960), which is the base for the
    // probe points below.
    Object* o = CreateUiObject("o", &canvas->transform(), {200, 100}, {100, 0});
    o->transform().SetLocalEulerAngles({0, 0, 90});
    o->transform().SetLocalScale({2, 2, 1});
    auto* rt = o->GetComponent<RectTransform>();
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {640, 960}, local));
    ExpectNear(local, {0, 0}, "pivot");
    // 40 px up on screen is +x local after a quarter turn counter-clockwise, halved by the scale.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*rt, {640, 920}, local));
    ExpectNear(local, {20, 0}, "up");
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {640 + 90, 960}));  // local y -45
    // After the quarter turn, pixels to the right run along local -y. At scale 2, 110 pixels are
    // 55 units, beyond the half height of 50, while 90 pixels are 45 units and still inside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*rt, {640 + 110, 960}));
}

TEST_F(UiLayout, GridPlacesCellsAndFitterSizesContent) {
    // Cells step by 110, the 100 cell plus 10 spacing. With two fixed columns child 4 is in column
    // 0, row 2, so its centre is 10 + 50 across and 5 + 220 + 50 down. With two fixed rows six
    // cells need three columns, which puts child 4 in column 1, row 1.
    struct Case {
        GridLayoutGroup::Constraint constraint;
        int count;
        Vector2 fifthCell;  ///< anchored position of child 4
        Vector2 preferred;
    } cases[] = {
        {GridLayoutGroup::Constraint::FixedColumnCount, 2, {10 + 50, -(5 + 2 * 110 + 50)}, {20 + 210, 10 + 320}},
        {GridLayoutGroup::Constraint::FixedRowCount, 2, {10 + 110 + 50, -(5 + 110 + 50)}, {20 + 320, 10 + 210}},
        // Flexible: (430 - 20 + 10) / 110 = 3 columns in a 430-wide content.
        {GridLayoutGroup::Constraint::Flexible, 0, {10 + 110 + 50, -(5 + 110 + 50)}, {20 + 320, 10 + 210}},
    };
    for (const Case& c : cases) {
        Object* content = CreateUiObject("content", &canvas->transform(), {430, 10});
        auto* grid = content->AddComponent<GridLayoutGroup>();
        grid->paddingLeft = grid->paddingRight = 10;
        grid->paddingTop = grid->paddingBottom = 5;
        grid->cellSize = {100, 100};
        grid->spacing = {10, 10};
        grid->constraint = c.constraint;
        grid->constraintCount = c.count;
        for (int i = 0; i < 6; ++i) CreateUiObject("cell", &content->transform());
        Canvas::UpdateLayout();
        auto* fifth = content->transform().GetChild(4)->object().GetComponent<RectTransform>();
        ExpectNear(fifth->anchoredPosition(), c.fifthCell, "fifth cell");
        EXPECT_EQ(fifth->sizeDelta(), Vector2(100, 100));
        ExpectNear(grid->PreferredSize(), c.preferred, "preferred");
        content->AddComponent<ContentSizeFitter>();
        Canvas::UpdateLayout();
        // The content was created only 10 high, so the expected height can come only from the
        // fitter taking the grid's preferred size.
        EXPECT_NEAR(content->GetComponent<RectTransform>()->rect().height, c.preferred.y, 0.01f);
        // All rows build their content under the same canvas, so the finished one is switched off
        // before the next is made.
        content->SetActive(false);
    }
}

TEST_F(UiLayout, DrawListOrdersQuadsAndFillsImages) {
    Object* back = CreateUiObject("back", &canvas->transform(), {100, 100});
    back->AddComponent<ui::Image>()->SetColor(Color::Red());
    Object* front = CreateUiObject("front", &back->transform(), {50, 50});
    auto* img = front->AddComponent<ui::Image>();
    img->type = ui::Image::Type::Filled;
    img->fillMethod = ui::Image::FillMethod::Horizontal;
    img->SetFillAmount(0.5f);
    // The second canvas has sorting order 5, so its image must follow both quads of the first
    // canvas. Within a canvas the parent is drawn before its child, which makes the half-filled
    // image quad 1.
    Object* overlayCanvas = CreateCanvas("Overlay", 5);
    CreateUiObject("top", &overlayCanvas->transform())->AddComponent<ui::Image>()->SetColor(Color::Blue());
    Canvas::BuildDrawList(1080, 1920);
    const auto& q = Canvas::FrameDrawList().quads;
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].color, Color::Red());
    EXPECT_EQ(q[2].color, Color::Blue()) << "higher sorting order draws last";
    // Half of a 50 px image from the left: x 515..540.
    EXPECT_NEAR(q[1].corners[0].x, 515, 0.01f);
    EXPECT_NEAR(q[1].corners[1].x, 540, 0.01f);
    // The texture is cut at the same fraction as the quad, so a half fill shows half the picture
    // instead of squeezing the whole of it.
    EXPECT_NEAR(q[1].uv[1].x, 0.5f, 1e-4f);

    // Radial fill: a quarter is one triangle per straight boundary stretch (start → corner → end).
    img->fillMethod = ui::Image::FillMethod::Radial360;
    img->SetFillAmount(0.25f);
    Canvas::BuildDrawList(1080, 1920);
    // The partly filled image now adds two entries, one on each side of the corner its arc passes,
    // beside the back and overlay quads: 1 + 2 + 1 = 4.
    EXPECT_EQ(Canvas::FrameDrawList().quads.size(), 4u);
    img->SetFillAmount(0.0f);
    Canvas::BuildDrawList(1080, 1920);
    // A fill of zero adds no quad at all, which leaves only the back and overlay images.
    EXPECT_EQ(Canvas::FrameDrawList().quads.size(), 2u);
}
