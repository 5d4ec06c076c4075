#pragma once
#include "core/PostEffectBase.h"

namespace tumble {

/// Camera post effect that scales brightness, saturation and contrast (1 leaves each as is).
class ColorAdjustEffect : public PostEffectBase {
public:
    float brightness = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;

    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;
};

}  // namespace tumble
