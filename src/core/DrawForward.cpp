/*
 * Refreshes two end points each frame; rayTo is a point, not a direction.
 */
#include "core/DrawForward.h"

#include "engine/Transform.h"

namespace tumble {

void DrawForward::Update() {
    rayFrom = transform().position();
    rayTo = rayFrom + transform().forward();
}

}  // namespace tumble
