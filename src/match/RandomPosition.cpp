/*
 * Picks random world points above a flat mesh area, working in the area's local space and letting
 * the transform apply its scale and rotation. One createPosition covers the whole area; the other
 * keeps a distance from both centre lines. Once started, a coroutine also refreshes randomPos
 * every second, drawing from the same stream as direct calls.
 */
#include "match/RandomPosition.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/render/MeshFilter.h"

namespace tumble {

namespace {
constexpr const char* kTag = "RandomPosition";
constexpr float kHeightAboveArea = 2.0f;

// Uniform in [lo, hi]; when the offset leaves no room the side's edge.
float SideRange(engine::Random& random, float offset, float half) {
    // Offset 1 with half 5 draws from 1 to 5; with half 0.4 both ends become 0.4, so the range
    // never inverts.
    const float lo = std::min(offset, half);
    return random.Range(lo, half);
}
}  // namespace

void RandomPosition::Start() { StartCoroutine(Timer(this), "Timer"); }

engine::Routine RandomPosition::Timer(RandomPosition* self) {
    for (;;) {
        self->randomPos = self->createPosition();
        co_await engine::WaitForSeconds(1.0f);
    }
}

engine::Vector3 RandomPosition::AreaSize() const {
    const auto* filter = GetComponent<engine::MeshFilter>();
    if (!filter || !filter->sharedMesh) {
        // Bad scene data: the area's own place stays usable, so bodies still appear.
        engine::Log::Warn(kTag, "spawn area \"" + name() + "\" has no mesh; its centre is used");
        return engine::Vector3(0.0f);
    }
    return filter->sharedMesh->bounds.size();
}

engine::Vector3 RandomPosition::ToWorld(float x, float z) const {
    // The height is in local units too, so the area's vertical scale stretches it.
    return transform().TransformPoint(engine::Vector3(x, kHeightAboveArea, z));
}

engine::Vector3 RandomPosition::createPosition() {
    const engine::Vector3 size = AreaSize();
    engine::Random& random = draws.Draws();
    const float x = random.Range(-size.x / 2.0f, size.x / 2.0f);
    const float z = random.Range(-size.z / 2.0f, size.z / 2.0f);
    return ToWorld(x, z);
}

engine::Vector3 RandomPosition::createPosition(float offsetX, float offsetY) {
    const engine::Vector3 size = AreaSize();
    engine::Random& random = draws.Draws();
    // The side is drawn apart from the distance, so with offset 1 and half 5 x lands in -5 to -1
    // or 1 to 5, never between.
    const bool positiveX = random.Range(0, 2) == 0;
    const bool positiveZ = random.Range(0, 2) == 0;
    float x = SideRange(random, offsetX, size.x / 2.0f);
    float z = SideRange(random, offsetY, size.z / 2.0f);
    if (!positiveX) x = -x;
    if (!positiveZ) z = -z;
    return ToWorld(x, z);
}

}  // namespace tumble
