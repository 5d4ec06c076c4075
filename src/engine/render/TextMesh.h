#pragma once
#include <memory>
#include <string>

#include "engine/ActiveList.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Mathf.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class TextAlignment { Left, Center, Right };

/// Text standing in the world: a flat quad in the object's x/y plane, readable from behind
/// the object (from -z, looking along +z, like a camera with the same rotation).
///
/// Size: one line is characterSize × fontSize / 10 metres high (fontSize 0 means 13), times
/// the object's scale. Lines split at '\n'. The picture is rasterised with the game's font
/// (engine::Font) on first use after a change of text, font, size or alignment; `color` tints
/// it without re-rasterising. Works headless (the picture is CPU side).
class TextMesh : public Component {
public:
    TextMesh() { JoinActiveList(ActiveList<TextMesh>::Instance()); }
    std::string text;
    std::string font = "default";
    int fontSize = 0;
    float characterSize = 1.0f;
    Color color = Color::White();
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Center;
    float lineSpacing = 1.0f;
    float offsetZ = 0.0f;  ///< m along local z

    /// The white glyph picture of the current text (nullptr for empty text).
    std::shared_ptr<Image> Picture();
    /// Local-space corners TL, TR, BR, BL of the text quad (zeros for empty text).
    void LocalQuad(Vector3 corners[4]);

private:
    void Rebuild();
    std::shared_ptr<Image> picture_;
    std::string builtKey_;
};

}  // namespace engine
