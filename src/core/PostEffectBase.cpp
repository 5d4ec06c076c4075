#include "core/PostEffectBase.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"

namespace tumble {
namespace {
// Our "don't save" object flags: the material lives only while the game runs.
constexpr int kHideFlagsDontSave = 52;
}  // namespace

std::shared_ptr<engine::Material> PostEffectBase::GenerateMaterial(const std::shared_ptr<engine::Shader>& s) {
    if (!s || !s->isSupported) return nullptr;
    auto m = std::make_shared<engine::Material>(s);
    m->hideFlags = kHideFlagsDontSave;
    return m;
}

std::shared_ptr<engine::Material> PostEffectBase::_Material() {
    if (!_material) _material = GenerateMaterial(shader);
    return _material;
}

void PostEffectBase::OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) {
    engine::Graphics::Blit(source, destination);
}

}  // namespace tumble
