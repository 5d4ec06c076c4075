/*
 * Lays out the root canvases for the current screen size and turns their visible graphics into one
 * draw list. BuildDrawList runs the steps in order: store the size, lay out the trees, collect the
 * graphics with their inherited clip, alpha and raycast state, then let each one add to the list.
 * Layout has to come first because mask clips are computed from the resulting corners. Screen size
 * and draw list are shared by all canvases.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

Vector2 g_screen{1080.0f, 1920.0f};
UiDrawList g_frameList;

std::vector<Canvas*> RootCanvasesSorted() {
    std::vector<Canvas*> roots;
    for (Canvas* c : ActiveList<Canvas>::Instance().items()) {
        if (!c->isActiveAndEnabled()) continue;
        const Transform* p = c->transform().parent();
        // A canvas below another one is reached by walking its root's tree, so listing it here
        // would lay it out and draw it twice.
        if (p && p->object().GetComponentInParent<Canvas>()) continue;
        roots.push_back(c);
    }
    // Stable, so canvases with equal sortingOrder keep their order in the active list.
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

// Goes from parent to child, so a child is laid out after its parent's controllers have run. An
// inactive object cuts off its whole subtree.
void LayoutTree(Transform& t) {
    Object& o = t.object();
    if (!o.activeSelf()) return;
    std::vector<ILayoutController*> controllers;
    for (auto& c : o.components())
        if (auto* lc = CachedCast<ILayoutController>(c.get()); lc && c->enabled()) controllers.push_back(lc);
    std::stable_sort(controllers.begin(), controllers.end(),
                     [](ILayoutController* a, ILayoutController* b) { return a->layoutOrder() < b->layoutOrder(); });
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
    for (ILayoutController* lc : controllers) lc->ApplyLayout();
    for (Transform* child : t.children()) LayoutTree(*child);
}

// Rectangles are x, y, width, height, and a negative width means no clip. (0, 0, 100, 100) and
// (50, 60, 100, 100) give (50, 60, 50, 40). Without overlap the size is held at 0, as a negative
// width would read as unclipped.
Vector4 Intersect(const Vector4& a, const Vector4& b) {
    if (a.z < 0) return b;
    if (b.z < 0) return a;
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.z, b.x + b.z), y1 = std::min(a.y + a.w, b.y + b.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Lists parents before children, which is the drawing order. Clip, alpha and blocks are passed by
// value, so a change affects this subtree and not its siblings.
void Visit(Transform& t, Vector4 clip, float alpha, bool blocks, std::vector<UiVisit>& out) {
    Object& o = t.object();
    if (!o.activeSelf()) return;
    if (auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled()) {
        if (group->ignoreParentGroups) {
            alpha = group->alpha;
            blocks = group->blocksRaycasts;
        } else {
            // Group alphas multiply down the tree: 0.5 inside 0.5 gives 0.25.
            alpha *= group->alpha;
            blocks = blocks && group->blocksRaycasts;
        }
    }
    for (auto& c : o.components())
        if (auto* g = CachedCast<Graphic>(c.get()); g && g->enabled()) out.push_back({g, clip, alpha, blocks});
    // Done after the object's own graphics are listed, so a mask clips its descendants but not
    // itself.
    if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled())
        if (auto* rt = o.GetComponent<RectTransform>()) {
            const auto corners = rt->GetWorldCorners();
            // Starts inverted so that the first corner sets both bounds. A rotated mask clips to
            // the upright box around its corners.
            Vector2 lo(1e30f), hi(-1e30f);
            for (const auto& w : corners) {
                const Vector2 p = RectTransformUtility::WorldToScreenPoint(w);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            clip = Intersect(clip, Vector4(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y));
        }
    for (Transform* child : t.children()) Visit(*child, clip, alpha, blocks, out);
}

}  // namespace

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) object().AddComponent<RectTransform>();
}

Vector2 Canvas::screenSize() { return g_screen; }

void Canvas::SetScreenSize(int width, int height) {
    // At least 1 pixel each way, which keeps the logarithms in ComputeScaleFactor finite.
    g_screen = Vector2(static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height)));
}

float Canvas::ComputeScaleFactor(Vector2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    // Mixing logarithms treats doubling and halving alike. A 2160x1920 screen with reference
    // 1080x1920 gives lw 1 and lh 0, so a match of 0.5 scales by about 1.41.
    const float lw = std::log2(screen.x / std::max(1.0f, referenceResolution.x));
    const float lh = std::log2(screen.y / std::max(1.0f, referenceResolution.y));
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(lw + (lh - lw) * m);
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() { return RootCanvasesSorted(); }

Canvas* Canvas::RootCanvasOf(const Object& object) {
    Canvas* found = nullptr;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        if (auto* c = t->object().GetComponent<Canvas>()) found = c;
    return found;
}

void Canvas::UpdateLayout() {
    for (Canvas* c : RootCanvasesSorted()) {
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        c->scaleFactor = c->ComputeScaleFactor(g_screen);
        const float s = c->scaleFactor;
        Transform& t = c->transform();
        t.SetLocalScale(Vector3(s, s, 1.0f));
        t.SetPosition(Vector3(g_screen.x * 0.5f, g_screen.y * 0.5f, 0.0f));
        rt->SetAnchors(Vector2(0.5f), Vector2(0.5f));
        rt->SetPivot(Vector2(0.5f));
        // Dividing by the scale makes the scaled rectangle cover the screen: 2160 pixels at scale
        // 2 are 1080 canvas units.
        rt->SetSizeDelta(g_screen / s);
        LayoutTree(t);
    }
}

std::vector<UiVisit> Canvas::CollectVisible() {
    std::vector<UiVisit> out;
    // The width of -1 starts each root without a clip.
    for (Canvas* c : RootCanvasesSorted()) Visit(c->transform(), Vector4(0, 0, -1, -1), 1.0f, true, out);
    return out;
}

void Canvas::BuildDrawList(int screenWidth, int screenHeight) {
    SetScreenSize(screenWidth, screenHeight);
    UpdateLayout();
    g_frameList.Clear();
    for (const UiVisit& v : CollectVisible()) {
        Canvas* root = v.graphic->canvas();
        UiDrawContext ctx{g_frameList, v.clip, v.alpha, root ? root->scaleFactor : 1.0f};
        v.graphic->Populate(ctx);
    }
}

// The contents last until the next BuildDrawList clears them.
UiDrawList& Canvas::FrameDrawList() { return g_frameList; }

}  // namespace engine::ui
