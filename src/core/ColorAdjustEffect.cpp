#include "core/ColorAdjustEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace tumble {

void ColorAdjustEffect::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    auto material = _Material();
    // Devices that cannot run the shader still get the picture, just unadjusted.
    if (!material) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    material->SetFloat("_Brightness", brightness);
    material->SetFloat("_Saturation", saturation);
    material->SetFloat("_Contrast", contrast);
    engine::Graphics::Blit(source, destination, material.get());
}

}  // namespace tumble
