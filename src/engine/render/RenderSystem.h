#pragma once
#include <memory>

#include "engine/Image.h"

namespace engine {
namespace ui {
struct UiDrawList;
}

/// What the last RenderFrame cost on the CPU, split into its two phases (wall-clock seconds of
/// the calling thread; measured for benchmarks and diagnostics, never read by game logic).
struct RenderStats {
    double drawListSeconds = 0.0;  ///< reading the world: active lists, matrices, skinning, sorting
    double submitSeconds = 0.0;    ///< GL calls: uploads, state, draws, blits (not the buffer swap)
    int cameras = 0;
    int drawItems = 0;             ///< shadow casters plus every camera's opaque and transparent items
    int drawCalls = 0;             ///< the mesh draws those items went out in (copies of one mesh
                                   ///< content and surface share one instanced draw, streamed
                                   ///< vertices of one look one merged draw); the overlay apart
    /// drawCalls split by what they drew (the shadow pass apart; the parts add up to drawCalls)
    int shadowDrawCalls = 0, meshDrawCalls = 0, skinnedDrawCalls = 0, lineDrawCalls = 0, textDrawCalls = 0,
        particleDrawCalls = 0, projectorDrawCalls = 0;
    int samples = 0;               ///< multisampling of the off-screen target (QualitySettings)
    int shadowMapSize = 0;         ///< side of the shadow map (texels, QualitySettings)
};

/// The OpenGL 3.3 core backend (shaders kept GLSL ES 3.00 compatible).
///
/// Needs the window's context (Window::Open) before Init. Each RenderFrame draws every enabled
/// camera by increasing depth into an off-screen target multisampled as the quality level asks — shadow map from the
/// first directional light, opaque objects, then transparent ones (lines, text, projectors,
/// particles, and surfaces whose material alpha is below 1) back to front, then the camera's
/// ImageEffects — then the interface overlay, and copies the result to the window. Main thread
/// only; every call is a no-op before Init.
///
/// A frame first builds its draw list from the active lists of cameras, lights, renderers,
/// text, projectors and particle systems (never a walk over every component of the world),
/// then submits it; the cost is linear in what is drawn.
class RenderSystem {
public:
    /// False (logged) when the context lacks what the renderer needs.
    static bool Init();
    static void Shutdown();
    static bool active();
    /// Draws one frame; `overlay` (may be null) is drawn over the 3D view. Call after
    /// World::Frame, then Window::SwapBuffers.
    static void RenderFrame(const ui::UiDrawList* overlay);
    /// The last frame as an RGBA picture (rows top to bottom); nullptr when inactive.
    static std::shared_ptr<Image> ReadFrame();
    /// The phases of the last RenderFrame (zeros before the first).
    static const RenderStats& lastFrameStats();
};

}  // namespace engine
