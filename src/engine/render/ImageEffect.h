#pragma once
#include "engine/Component.h"

namespace engine {

struct RenderTexture;

/// A post effect: a component on a camera's object that rewrites the camera's finished image.
/// After the camera has drawn its objects, every enabled ImageEffect of the object is called in
/// component order; each must write `destination` (usually with Graphics::Blit), which becomes
/// the next effect's source. Main thread, inside the renderer's frame; must not destroy objects.
class ImageEffect : public Component {
public:
    virtual void OnRenderImage(RenderTexture& source, RenderTexture& destination) = 0;
};

}  // namespace engine
