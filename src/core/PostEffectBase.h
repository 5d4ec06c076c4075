#pragma once
#include <memory>

#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

namespace tumble {

/// Base of the camera post effects: holds the effect's shader and the material made from it.
class PostEffectBase : public engine::ImageEffect {
public:
    /// The effect's shader, set by the scene.
    std::shared_ptr<engine::Shader> shader;
    /// Made from `shader` on first use; stays empty while the shader is missing or unsupported.
    std::shared_ptr<engine::Material> _material;

    /// The effect's material, made on first use (nullptr when it cannot be made).
    std::shared_ptr<engine::Material> _Material();

    /// Without an override the image passes through unchanged.
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

protected:
    /// A new material using `shader`, never saved with the scene; nullptr when the shader is
    /// missing or the device cannot run it.
    static std::shared_ptr<engine::Material> GenerateMaterial(const std::shared_ptr<engine::Shader>& shader);
};

}  // namespace tumble
