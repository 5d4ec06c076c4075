#pragma once
#include <vector>

#include "engine/ActiveList.h"
#include "engine/Component.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Graphic;
class RectTransform;

/// One graphic as the canvases visit it, in draw order.
struct UiVisit {
    Graphic* graphic = nullptr;
    Vector4 clip{0, 0, -1, -1};  ///< window-pixel scissor (x, y, w, h); w < 0: none
    float alpha = 1.0f;          ///< product of the canvas groups above it
    bool blocksRaycasts = true;  ///< false when a canvas group above it lets rays through
};

/// A screen-space canvas: the root of an interface tree, drawn over the 3D view.
///
/// The canvas object needs a RectTransform; each layout pass sets it to cover the window:
/// position = window centre (world space under a canvas is window pixels, y up from the
/// bottom), scale = scaleFactor, size = window size / scaleFactor in canvas units. Canvases
/// nested under another canvas are drawn as part of it.
///
/// Drawing: the app calls BuildDrawList(width, height) once per frame after World::Frame (the
/// late per-frame calls have run); FrameDrawList() then holds that frame's quads, back to
/// front: canvases by ascending sortingOrder (ties in creation order), inside a canvas in
/// hierarchy order, parents before children. Headless runs may build it too (tests).
/// Owned by its object.
class Canvas : public Component {
public:
    Canvas() { JoinActiveList(ActiveList<Canvas>::Instance()); }
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1080.0f, 1920.0f};  ///< canvas units at scale 1
    /// 0 matches width, 1 matches height, between: logarithmic blend of the two.
    float matchWidthOrHeight = 0.0f;
    /// Used as is with ConstantPixelSize; computed by layout with ScaleWithScreenSize.
    float scaleFactor = 1.0f;
    int sortingOrder = 0;

    void Awake() override;

    /// Window size in pixels as last set (default 1080×1920).
    static Vector2 screenSize();
    /// Sets the window size used by layout, hit testing and conversions.
    static void SetScreenSize(int width, int height);

    /// Sets the screen size, runs the layout pass and fills FrameDrawList().
    static void BuildDrawList(int screenWidth, int screenHeight);
    /// The quads of the last BuildDrawList (empty until the first).
    static UiDrawList& FrameDrawList();

    /// Layout pass of every root canvas: canvas rectangles and scale, layout groups and
    /// fitters top-down, RectTransform sync. Hit testing and drawing run it first.
    static void UpdateLayout();
    /// Every visible graphic of every active root canvas in draw order (after UpdateLayout).
    static std::vector<UiVisit> CollectVisible();

    /// The active root canvases as they are drawn: ascending sortingOrder, ties in creation order.
    static std::vector<Canvas*> RootCanvasesInDrawOrder();

    /// Scale factor this canvas gets for a screen size.
    float ComputeScaleFactor(Vector2 screen) const;
    /// The nearest root canvas above (or at) an object, or nullptr.
    static Canvas* RootCanvasOf(const Object& object);
};

}  // namespace engine::ui
