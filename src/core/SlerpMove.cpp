/*
 * Moves a figure along arcs between two marker objects, driven by a small state machine in Update.
 * States 0 and 2 walk, 1 schedules the rest, and 3 waits until the delayed nextPosition call moves
 * the markers and sets state 2. Awake picks the first markers and Start puts the figure on the
 * first one. The markers are scene objects that get moved, so each walk reads its ends from them.
 */
#include "core/SlerpMove.h"

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace tumble {
namespace {
constexpr float kWalkSeconds = 5.0f;
constexpr float kRestSeconds = 2.0f;

engine::Object* RandomChild(const engine::Handle<engine::Object>& parent) {
    engine::Object* p = parent.Get();
    if (!p || p->transform().childCount() == 0) return nullptr;
    const int i = engine::Random::Presentation().Range(0, p->transform().childCount());
    return &p->transform().GetChild(i)->object();
}

// Spherical interpolation of two offsets: the direction turns on the great circle, the length
// moves linearly, so the figure keeps to the globe's surface.
engine::Vector3 SlerpOffsets(const engine::Vector3& a, const engine::Vector3& b, float t) {
    const float la = glm::length(a), lb = glm::length(b);
    // An offset of almost no length has no direction to divide out, so the blend is linear.
    if (la < 1e-6f || lb < 1e-6f) return engine::Math3::Lerp(a, b, t);
    const engine::Vector3 na = a / la, nb = b / lb;
    // Rounding can push the dot product just past 1, where acos would return NaN.
    const float cosA = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float angle = std::acos(cosA);
    engine::Vector3 dir;
    // Nearly equal directions make sin(angle) almost zero, so a normalised linear blend replaces
    // the division by it.
    if (angle < 1e-4f) {
        dir = engine::Math3::Normalized(na + (nb - na) * t);
    } else {
        const float s = std::sin(angle);
        dir = na * (std::sin((1.0f - t) * angle) / s) + nb * (std::sin(t * angle) / s);
    }
    return dir * (la + (lb - la) * t);
}

engine::Vector3 PositionOf(const engine::Handle<engine::Object>& h) {
    engine::Object* o = h.Get();
    return o ? o->transform().position() : engine::Vector3(0.0f);
}

void SetAnim(const engine::Handle<engine::Animator>& animator, int value) {
    if (engine::Animator* a = animator.Get()) a->SetInteger("anim", value);
}
}  // namespace

SlerpMove::SlerpMove() {
    RegisterInvokable("nextPosition", [this] { nextPosition(); });
}

void SlerpMove::Awake() {
    startTime = engine::Time::time();
    sunrise = RandomChild(startPositions);
    sunset = RandomChild(endPositions);
}

void SlerpMove::Start() {
    // Restarts the clock set in Awake, so time spent between the two calls does not shorten the
    // first walk.
    startTime = engine::Time::time();
    if (sunrise) transform().SetPosition(PositionOf(sunrise));
}

void SlerpMove::Update() {
    switch (state) {
        case 0:
        case 2: {
            if (!sunrise || !sunset) return;
            // Share of the walk done: 2.5 s after startTime gives 0.5. The first frame past 1 ends
            // the walk.
            const float t = (engine::Time::time() - startTime) / kWalkSeconds;
            if (t <= 1.0f) {
                const engine::Vector3 c = PositionOf(earthPos);
                transform().SetPosition(c + SlerpOffsets(PositionOf(sunrise) - c, PositionOf(sunset) - c, t));
                if (state == 2) transform().LookAt(PositionOf(sunset));
            } else {
                SetAnim(animator, 1);
                state = 1;
            }
            break;
        }
        case 1:
            Invoke("nextPosition", kRestSeconds);
            // Leaving state 1 at once keeps the call from being scheduled again on every frame of
            // the rest.
            state = 3;
            break;
        default: break;
    }
}

void SlerpMove::nextPosition() {
    engine::Object* target = RandomChild(walk);
    // The start marker moves to where the figure stands, so the next walk begins without a jump.
    // Without a waypoint the end marker stays put.
    if (engine::Object* rise = sunrise.Get()) rise->transform().SetPosition(transform().position());
    if (engine::Object* set = sunset.Get(); set && target) set->transform().SetPosition(target->transform().position());
    SetAnim(animator, 0);
    startTime = engine::Time::time();
    state = 2;
}

}  // namespace tumble
