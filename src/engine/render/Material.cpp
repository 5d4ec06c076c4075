/*
 * Resolves built-in shaders by name and stores the settings that a surface is drawn with. A
 * material asks its shader for the kind, and from that and the tint's alpha it decides whether it
 * is blended. Named properties live in maps, except "_Color" and "_MainTex", which are routed to
 * public fields so that both ways of access see the same value.
 */
#include "engine/render/Material.h"

#include <string>

#include "engine/Log.h"

namespace engine {

// Looks in the cache first, then in the table, and creates a shader on its first request. Later
// requests for that name return the same object, so a change to isSupported is seen by every
// material holding it. Unknown names are not cached and log a warning on each call.
std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    struct Entry {
        const char* name;
        ShaderKind kind;
    };
    static const Entry kBuiltIn[] = {
        {"Standard", ShaderKind::Lit},
        {"Unlit/Color", ShaderKind::Unlit},
        {"Unlit/Texture", ShaderKind::Unlit},
        {"Unlit/Transparent", ShaderKind::Transparent},
        {"Particles/Alpha Blended", ShaderKind::Transparent},
        {"Sprites/Default", ShaderKind::Transparent},
        {"Projector/Blob", ShaderKind::Transparent},
        {"Particles/Additive", ShaderKind::Additive},
        {"Hidden/ColorAdjust", ShaderKind::ColorAdjust},
    };
    static std::unordered_map<std::string, std::shared_ptr<Shader>> cache;
    if (auto it = cache.find(std::string(name)); it != cache.end()) return it->second;
    for (const Entry& e : kBuiltIn) {
        if (name == e.name) {
            auto s = std::make_shared<Shader>(e.name, e.kind);
            cache.emplace(e.name, s);
            return s;
        }
    }
    Log::Warn("Shader", "unknown shader " + std::string(name));
    return nullptr;
}

Material::Material(std::shared_ptr<Shader> s) : shader(std::move(s)) {
    // Runs only at construction: assigning another shader later leaves renderQueue as it was.
    if (transparent()) renderQueue = 3000;
}

bool Material::transparent() const {
    const ShaderKind k = kind();
    return k == ShaderKind::Transparent || k == ShaderKind::Additive;
}

bool Material::blended() const {
    if (transparent()) return true;
    const ShaderKind k = kind();
    // A Lit material with alpha 0.5 is blended although transparent() stays false; at alpha 1 it
    // is not. ColorAdjust ignores alpha here.
    return (k == ShaderKind::Lit || k == ShaderKind::Unlit) && color.a < 1.0f;
}

void Material::SetFloat(std::string_view property, float value) { floats_[std::string(property)] = value; }
float Material::GetFloat(std::string_view property, float fallback) const {
    // Uses find rather than operator[], so reading an unset property does not create it and
    // HasFloat stays false.
    auto it = floats_.find(std::string(property));
    return it == floats_.end() ? fallback : it->second;
}
bool Material::HasFloat(std::string_view property) const { return floats_.count(std::string(property)) > 0; }

void Material::SetColor(std::string_view property, Color value) {
    if (property == "_Color") color = value;
    else colors_[std::string(property)] = value;
}
Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(std::string(property));
    // An unset colour reads as black, not as the white that the tint starts with.
    return it == colors_.end() ? Color::Black() : it->second;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    if (property == "_MainTex") mainTextureOffset = offset;
    else offsets_[std::string(property)] = offset;
}
Vector2 Material::GetTextureOffset(std::string_view property) const {
    if (property == "_MainTex") return mainTextureOffset;
    auto it = offsets_.find(std::string(property));
    return it == offsets_.end() ? Vector2(0.0f) : it->second;
}
void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    if (property == "_MainTex") mainTextureScale = scale;
    else scales_[std::string(property)] = scale;
}
Vector2 Material::GetTextureScale(std::string_view property) const {
    if (property == "_MainTex") return mainTextureScale;
    auto it = scales_.find(std::string(property));
    // The default is 1, which leaves uv unscaled; an offset defaults to 0 for the same reason.
    return it == scales_.end() ? Vector2(1.0f) : it->second;
}

}  // namespace engine
