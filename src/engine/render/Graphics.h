#pragma once

namespace engine {

class Material;
struct RenderTexture;

/// Full-image copies between render textures (the post-effect blit).
class Graphics {
public:
    /// Draws `source` into `destination`, through `material` when given (its shader kind
    /// decides the effect; ColorAdjust reads "_Brightness", "_Saturation", "_Contrast").
    /// Without the GL backend the CPU pictures are used: a plain copy, or the same colour
    /// adjustment on the CPU for a ColorAdjust material. Sizes may differ (nearest sampling).
    static void Blit(const RenderTexture& source, RenderTexture& destination, const Material* material = nullptr);
    /// Number of Blit calls so far (tests, diagnostics).
    static int blitCount();

    /// Engine-internal: the GL backend installs its blit here while it runs (nullptr: CPU path).
    using BackendBlit = void (*)(const RenderTexture&, RenderTexture&, const Material*);
    static void SetBackendBlit(BackendBlit blit);
};

}  // namespace engine
