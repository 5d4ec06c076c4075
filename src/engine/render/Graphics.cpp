/*
 * Copies one picture into another, through an installed backend function or else by a per-pixel
 * loop on the CPU. The backend pointer and the call counter are shared by the whole process, so
 * installing a function redirects later calls from any caller. The CPU loop walks the destination
 * and looks up a source pixel for each one.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/render/ColorMath.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {
namespace {
int gBlits = 0;
Graphics::BackendBlit gBackend = nullptr;
}  // namespace

void Graphics::Blit(const RenderTexture& source, RenderTexture& destination, const Material* material) {
    // Counted before the early returns, so a call whose source has no image still adds one.
    ++gBlits;
    if (gBackend) {
        gBackend(source, destination, material);
        return;
    }
    if (!source.image) return;
    if (!destination.image) destination.image = std::make_shared<Image>();
    const Image& src = *source.image;
    Image& dst = *destination.image;
    if (dst.width != src.width || dst.height != src.height) {
        dst.width = destination.width > 0 ? destination.width : src.width;
        dst.height = destination.height > 0 ? destination.height : src.height;
        dst.rgba.assign(static_cast<size_t>(dst.width) * static_cast<size_t>(dst.height) * 4, 0);
    }
    const bool adjust = material && material->kind() == ShaderKind::ColorAdjust;
    const ColorAdjust params{material ? material->GetFloat("_Brightness", 1.0f) : 1.0f,
                             material ? material->GetFloat("_Saturation", 1.0f) : 1.0f,
                             material ? material->GetFloat("_Contrast", 1.0f) : 1.0f};
    for (int y = 0; y < dst.height; ++y) {
        // Integer nearest sampling: with 4 source rows and 8 destination rows, y = 5 reads row 5 *
        // 4 / 8 = 2.
        const int sy = src.height > 0 ? std::min(src.height - 1, y * src.height / std::max(1, dst.height)) : 0;
        for (int x = 0; x < dst.width; ++x) {
            const int sx = src.width > 0 ? std::min(src.width - 1, x * src.width / std::max(1, dst.width)) : 0;
            Color c = src.GetPixel(sx, sy);
            if (adjust) c = ApplyColorAdjust(c, params);
            dst.SetPixel(x, y, c);
        }
    }
    dst.Touch();
}

int Graphics::blitCount() { return gBlits; }
void Graphics::SetBackendBlit(BackendBlit blit) { gBackend = blit; }

}  // namespace engine
