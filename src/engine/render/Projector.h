#pragma once
#include <memory>

#include "engine/Component.h"
#include "engine/Mathf.h"
#include "engine/render/Material.h"

namespace engine {

/// A marker projected onto the ground (blob shadows, aim markers).
///
/// Drawn as a textured quad lying on the horizontal plane y = groundHeight where the
/// projector's forward axis meets it (it is not a true decal on arbitrary receivers). The quad's
/// half size is orthographicSize (orthographic) or distance × tan(fieldOfView / 2)
/// (perspective); its x axis follows the projector's right axis, aspectRatio stretches x.
/// Nothing is drawn when the plane lies behind the projector or beyond farClipPlane.
class Projector : public Component {
public:
    Projector();
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;   ///< degrees
    float aspectRatio = 1.0f;
    bool orthographic = true;
    float orthographicSize = 1.0f;  ///< m
    float groundHeight = 0.0f;      ///< m, the plane drawn on
    int ignoreLayers = 0;           ///< kept for the game's data
    std::shared_ptr<Material> material;

    /// World corners (TL, TR, BR, BL as seen from above along the projector's right axis)
    /// of the quad; false when nothing is drawn.
    bool GroundQuad(Vector3 corners[4]) const;
};

}  // namespace engine
