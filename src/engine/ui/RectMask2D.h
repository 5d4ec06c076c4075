#pragma once
#include "engine/Component.h"

namespace engine::ui {

/// A rectangle that clips its descendants' drawing and hits to its screen bounds (axis-aligned).
class RectMask2D : public Component {};

}  // namespace engine::ui
