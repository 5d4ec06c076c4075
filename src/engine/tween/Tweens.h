#pragma once
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
namespace ui {
class Graphic;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace engine {

/// How rotation tweens reach their end angles.
enum class RotateMode {
    Fast,           ///< shortest way to the end rotation (never more than 180° per axis)
    FastBeyond360,  ///< Euler angles run from the start angles to the end values literally
    LocalAxisAdd,   ///< the end value is added to the start rotation, about the local axes
};

/// Shortcut tweens of objects and widgets. Each binds itself to its target's object or widget
/// (so it ends quietly with it and KillByTarget finds it); positions in world or local units,
/// anchored positions in canvas units, angles in degrees, durations in seconds.
namespace Tweens {
Tween Move(Transform& t, Vector3 end, float duration);
Tween LocalMove(Transform& t, Vector3 end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween Rotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween LocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween Scale(Transform& t, Vector3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween ScaleY(Transform& t, float end, float duration);
Tween AnchorPos(ui::RectTransform& r, Vector2 end, float duration);
Tween AnchorPosX(ui::RectTransform& r, float end, float duration);
Tween AnchorPosY(ui::RectTransform& r, float end, float duration);
Tween SizeDelta(ui::RectTransform& r, Vector2 end, float duration);
/// Colour of an image or text.
Tween ColorTo(ui::Graphic& g, Color end, float duration);
/// Alpha of an image or text (0..1).
Tween Fade(ui::Graphic& g, float endAlpha, float duration);
Tween FillAmount(ui::Image& image, float end, float duration);
}  // namespace Tweens

}  // namespace engine
