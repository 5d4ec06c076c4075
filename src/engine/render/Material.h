#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Mathf.h"

namespace engine {

/// How the GL backend draws a material.
enum class ShaderKind {
    Lit,            ///< diffuse directional light, ambient, shadows
    Unlit,          ///< colour × texture, opaque
    Transparent,    ///< unlit, alpha blended, no depth writes
    Additive,       ///< unlit, added onto the image (glows, sparks)
    ColorAdjust,    ///< full-screen brightness / saturation / contrast ("_Brightness"...)
};

/// A built-in shader by name. Every shader is built into the engine: Find() knows
/// "Standard" (Lit), "Unlit/Color", "Unlit/Texture" (Unlit), "Unlit/Transparent",
/// "Particles/Alpha Blended", "Sprites/Default", "Projector/Blob" (Transparent),
/// "Particles/Additive" (Additive) and "Hidden/ColorAdjust" (ColorAdjust).
class Shader {
public:
    Shader(std::string name, ShaderKind kind) : name_(std::move(name)), kind_(kind) {}
    /// Shared instance, or nullptr (logged) for an unknown name.
    static std::shared_ptr<Shader> Find(std::string_view name);
    const std::string& name() const { return name_; }
    ShaderKind kind() const { return kind_; }
    /// False when the device cannot run the shader (a test or a fallback can clear it).
    bool isSupported = true;

private:
    std::string name_;
    ShaderKind kind_;
};

/// Surface settings of a renderer: shader, tint, main texture with offset and scale, named
/// float and colour properties. Copyable: Renderer::material() hands out a per-renderer copy.
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader = Shader::Find("Standard"));
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    std::shared_ptr<Shader> shader;
    std::string name;
    Color color = Color::White();            ///< "_Color"
    std::shared_ptr<Image> mainTexture;      ///< "_MainTex"; null = white
    Vector2 mainTextureOffset{0.0f};         ///< added to uv after scaling
    Vector2 mainTextureScale{1.0f};
    /// Object flags as the game data writes them (52 = never saved with the scene).
    int hideFlags = 0;
    /// Draw order inside the pass: opaque < 2500 <= transparent; lower first.
    int renderQueue = 2000;

    /// A transparent shader kind (Transparent or Additive).
    bool transparent() const;
    /// Drawn with the transparent draws (back to front, blended, no depth writes): a transparent
    /// kind, or a lit or unlit surface whose colour alpha is below 1. A faded surface keeps its
    /// shading and its back-face culling, and is drawn solid again, depth writes included, as
    /// soon as its alpha is back at 1.
    bool blended() const;
    ShaderKind kind() const { return shader ? shader->kind() : ShaderKind::Lit; }

    void SetFloat(std::string_view property, float value);
    /// `fallback` when the property was never set.
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);  ///< "_Color" sets `color`
    Color GetColor(std::string_view property) const;
    /// "_MainTex" addresses the main texture; other names are kept for the game's reads.
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);
    Vector2 GetTextureScale(std::string_view property) const;

private:
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, Color> colors_;
    std::unordered_map<std::string, Vector2> offsets_, scales_;
};

}  // namespace engine
