#pragma once

namespace engine {
class Object;
}

namespace tumble {

/// The development scene's name and build index (kept apart from the game's scene numbers).
inline constexpr const char* kShowcaseScene = "showcase";
inline constexpr int kShowcaseIndex = 100;

/// Development scene "showcase": a lit arena floor with shadowed shapes, a skinned capsule, a
/// particle burst, a line, a ground marker, 3D text and a small interface panel. Reached with
/// `tumble --scene showcase` and used by the screenshot test.
void BuildShowcaseScene();

/// The interface panel of the showcase, built under a canvas.
void AddShowcasePanel(engine::Object& canvasRoot);

}  // namespace tumble
