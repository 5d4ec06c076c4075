/*
 * Switches off chosen pairs in the physics layer table; nothing here switches a pair back on.
 */
#include "scenes/LayerMatrix.h"

#include "core/Names.h"
#include "engine/physics/Physics.h"

namespace tumble {

void ApplyLayerCollisionMatrix() {
    using engine::Physics;
    for (int layer = 0; layer < 32; ++layer) Physics::IgnoreLayerCollision(names::kLayerWater, layer);
    // Both loops run over the same two layers, so each layer is also paired with itself.
    for (int a : {names::kLayerBall, names::kLayerCanCatch})
        for (int b : {names::kLayerBall, names::kLayerCanCatch}) Physics::IgnoreLayerCollision(a, b);
    // The landing guard stops falling bodies only.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != names::kLayerPlayer1 && layer != names::kLayerBall1)
            Physics::IgnoreLayerCollision(names::kLayerGuard, layer);
}

}  // namespace tumble
