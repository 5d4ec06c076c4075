#pragma once
#include <cstdint>
#include <memory>

#include "engine/Image.h"

namespace engine {

/// An image a camera draws into, handed to post effects. With the GL backend running it names
/// a GL texture and framebuffer (`glTexture`, `glFramebuffer`, 0 for the window itself);
/// headless it carries a CPU picture in `image` (may be null). Owned by the renderer for the
/// duration of one effect call.
struct RenderTexture {
    int width = 0;
    int height = 0;
    uint32_t glTexture = 0;
    uint32_t glFramebuffer = 0;
    std::shared_ptr<Image> image;
};

}  // namespace engine
