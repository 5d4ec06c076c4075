#include "scenes/BodyReport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/Extensions.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/Logic.h"
#include "scenes/BodyScene.h"
#include "scenes/StageHooks.h"

namespace tumble {

using engine::Vector3;
using json = nlohmann::json;
using RoleState = GameConstants::RoleState;
namespace Math3 = engine::Math3;

namespace {

constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;

const char* StateName(RoleState s) {
    static const char* const names[] = {"Idle", "Walk",     "Climb",       "Jump", "Slide",
                                        "Fall", "FreeFall", "Unconscious", "Dead", "Spawning"};
    const int i = static_cast<int>(s);
    return i >= 0 && i < 10 ? names[i] : "?";
}

Vector3 Pos(const BodyEntity& part) {
    const engine::Object* o = part.transform.Get();
    return o ? o->transform().position() : Vector3(0.0f);
}

/// One run of the body on a fresh stage, counting what the drives refused and any NaN pose.
class Run {
public:
    explicit Run(uint64_t seed) {
        engine::World::Reset();
        ClassStatics::ResetAll();
        Body::ResetStatics();
        Logic::ResetStatics();
        Logic::gameState = GameConstants::GameState::Playing;
        // The body runs as in a playing round, so it asks the match side.
        engine::Random::Global().Seed(seed);
        engine::Random::Presentation().Seed(2);  // what only shows starts alike in every run
        sink_ = engine::Log::AddSink([this](const engine::LogRecord& r) {
            if (r.message.rfind("invalid force", 0) == 0 || r.message.rfind("invalid torque", 0) == 0) ++refused;
        });
        // The body draws from a stream of the report's seed, as a match's body draws from the
        // match's.
        scene = BodyScene::Create(engine::Vector3(0.0f, 0.2f, 0.0f), std::make_shared<engine::Random>(seed));
        body = scene.body;
        rag = body->ragdoll.Get();
    }
    ~Run() {
        engine::Log::RemoveSink(sink_);
        engine::World::Reset();
        Body::ResetStatics();
        Logic::ResetStatics();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    void Step() {
        engine::World::Frame(kStep);
        ++steps;
        for (const auto& h : body->rigidbodies)
            if (const engine::Rigidbody* rb = h.Get()) {
                const Vector3 p = rb->position();
                if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
                    ++nanCount;
                    break;
                }
            }
        if (states.empty() || states.back() != body->state) states.push_back(body->state);
    }
    /// Steps until `done` holds or `seconds` pass; the seconds it took, or -1.
    float StepUntil(const std::function<bool()>& done, float seconds) {
        const int start = steps;
        while (steps - start < static_cast<int>(seconds * kStepsPerSecond)) {
            Step();
            if (done()) return static_cast<float>(steps - start) * kStep;
        }
        return -1.0f;
    }
    void StepFor(float seconds) { StepUntil([] { return false; }, seconds); }

    bool Upright() const {
        const Vector3 head = Pos(rag->partHead), chest = Pos(rag->partChest), hips = Pos(rag->partHips),
                      ball = Pos(rag->partBall);
        const float off = Math3::Magnitude(Vector3(hips.x - ball.x, 0.0f, hips.z - ball.z));
        return head.y > chest.y && chest.y > hips.y && hips.y > ball.y && off <= 0.3f;
    }
    Vector3 BallPos() const { return Pos(rag->partBall); }

    /// Drop-in at the origin; true once the body stood up and settled for a second.
    bool DropAndStand(float& landing, float& stand) {
        body->SpawnAt(Vector3(0.0f, 0.2f, 0.0f));
        landing = StepUntil([this] { return body->state == RoleState::Unconscious; }, 10.0f);
        stand = landing < 0.0f ? -1.0f : StepUntil([this] { return body->isStandUp; }, 12.0f);
        if (stand < 0.0f) return false;
        // Past the stand-up's invincibility, so a knock-down is not undone by its end.
        StepFor(2.5f);
        return true;
    }

    json Sequence() const {
        json out = json::array();
        for (RoleState s : states) out.push_back(StateName(s));
        return out;
    }
    json Common() const { return {{"refusedForces", refused}, {"nanCount", nanCount}, {"states", Sequence()}}; }
    /// The report of a scenario that could not start because the body never stood up.
    json NotStanding() const {
        json r = Common();
        r["passed"] = false;
        r["note"] = "did not stand up";
        return r;
    }

    BodyScene scene;
    Body* body = nullptr;
    Ragdoll* rag = nullptr;
    int steps = 0;
    int refused = 0;
    int nanCount = 0;
    std::vector<RoleState> states;

private:
    int sink_ = -1;
};

float BallFriction(const Run& run) {
    const engine::Collider* c = run.rag->partBall.collider.Get();
    return c ? c->EffectiveMaterial().staticFriction : -1.0f;
}

// Sampled after each step: the wake-up's Fall turns into Idle within the same step on the ground.
bool StartsWithLanding(const std::vector<RoleState>& states) {
    size_t i = 2;
    if (states.size() < 3 || states[0] != RoleState::Spawning || states[1] != RoleState::Unconscious) return false;
    if (states[i] == RoleState::Fall) ++i;
    return i < states.size() && (states[i] == RoleState::Idle || states[i] == RoleState::Walk);
}

json DropInScenario(uint64_t seed, bool& passed) {
    json runs = json::array();
    passed = true;
    for (uint64_t spin = 0; spin < 4; ++spin) {
        Run run(seed * 16 + spin);
        float landing = -1.0f, stand = -1.0f;
        const bool stood = run.DropAndStand(landing, stand);
        int upright = 0, idle = 0, total = 0;
        if (stood) {
            for (int i = 0; i < 60 * kStepsPerSecond; ++i) {
                run.Step();
                ++total;
                upright += run.Upright() ? 1 : 0;
                idle += run.body->state == RoleState::Idle ? 1 : 0;
            }
        }
        const float uprightFraction = total ? static_cast<float>(upright) / static_cast<float>(total) : 0.0f;
        const bool ok = stood && StartsWithLanding(run.states) && stand <= 8.0f && uprightFraction >= 0.98f &&
                        idle == total && run.nanCount == 0;
        passed = passed && ok;
        json r = run.Common();
        r.update({{"spin", spin},
                  {"passed", ok},
                  {"secondsToLand", landing},
                  {"secondsToStandAfterLanding", stand},
                  {"uprightFraction", uprightFraction},
                  {"idleFraction", total ? static_cast<float>(idle) / static_cast<float>(total) : 0.0f}});
        runs.push_back(r);
    }
    return {{"passed", passed}, {"runs", runs}};
}

json WalkScenario(uint64_t seed, bool& passed) {
    Run run(seed * 16 + 8);
    float landing = -1.0f, stand = -1.0f;
    json r;
    passed = false;
    if (!run.DropAndStand(landing, stand)) return run.NotStanding();
    BodyController& c = *run.body->controls.Get();
    const Vector3 dir = Math3::Normalized(Vector3(1.0f, 0.0f, 1.0f));
    c.walkDirection = dir;
    c.walkSpeed = c.unsmoothedWalkSpeed = 1.0f;
    c.targetYawAngle = 45.0f;
    run.StepFor(1.0f);
    const Vector3 from = run.BallPos();
    int walk = 0, upright = 0;
    const int steps = 4 * kStepsPerSecond;
    for (int i = 0; i < steps; ++i) {
        run.Step();
        walk += run.body->state == RoleState::Walk ? 1 : 0;
        upright += run.Upright() ? 1 : 0;
    }
    const Vector3 moved = Extensions::ZeroY(run.BallPos() - from);
    const float speed = Math3::Magnitude(moved) / 4.0f;
    const float heading = Math3::Angle(moved, dir);

    c.walkSpeed = c.unsmoothedWalkSpeed = 0.0f;
    c.walkDirection = Vector3(0.0f);
    run.StepFor(2.0f);
    const Vector3 before = run.BallPos();
    run.StepFor(1.0f);
    const float stopSpeed = Math3::Magnitude(Extensions::ZeroY(run.BallPos() - before));
    const bool stopped = stopSpeed < 0.25f && run.body->state == RoleState::Idle;

    c.targetYawAngle = 145.0f;  // 100 degrees from the walking heading
    run.StepFor(3.0f);
    const engine::Object* hips = run.rag->partHips.transform.Get();
    const Vector3 facing = Extensions::ZeroY(hips->transform().forward());
    const float turnError = Math3::Angle(facing, Math3::Euler(0.0f, 145.0f, 0.0f) * Math3::Forward());
    const bool turned = turnError < 30.0f && run.Upright();

    const float walkFraction = static_cast<float>(walk) / steps;
    const float uprightFraction = static_cast<float>(upright) / steps;
    const bool walked = speed >= 0.8f && speed <= 3.0f && heading < 20.0f && walkFraction >= 0.95f &&
                        uprightFraction >= 0.95f;
    passed = walked && stopped && turned && run.nanCount == 0;
    r = run.Common();
    r.update({{"passed", passed},
              {"walkSpeed", speed},
              {"headingErrorDegrees", heading},
              {"walkFraction", walkFraction},
              {"uprightFraction", uprightFraction},
              {"speedAfterRelease", stopSpeed},
              {"stopped", stopped},
              {"turnErrorDegrees", turnError},
              {"turned", turned}});
    return r;
}

json JumpScenario(uint64_t seed, bool& passed) {
    Run run(seed * 16 + 9);
    float landing = -1.0f, stand = -1.0f;
    passed = false;
    json r;
    if (!run.DropAndStand(landing, stand)) return run.NotStanding();
    // The stand-up keeps the feet's colliders off for a while; jump from a settled stance.
    run.StepFor(2.0f);
    const float rest = run.BallPos().y;
    run.states.clear();
    run.body->controls->jump = true;
    run.Step();
    run.body->controls->jump = false;
    float top = rest;
    bool left = false;
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
        run.Step();
        top = std::max(top, run.BallPos().y);
        left = left || (run.body->state == RoleState::Jump && !run.body->onGround);
    }
    const float back = run.StepUntil([&run] { return run.body->state == RoleState::Idle; }, 3.0f);
    const float height = top - rest;
    passed = left && height >= 0.1f && back >= 0.0f && run.nanCount == 0;
    r = run.Common();
    r.update({{"passed", passed}, {"jumpHeight", height}, {"leftGround", left}, {"backInIdle", back >= 0.0f}});
    return r;
}

json KnockDownScenario(uint64_t seed, bool& passed) {
    Run run(seed * 16 + 10);
    float landing = -1.0f, stand = -1.0f;
    passed = false;
    json r;
    if (!run.DropAndStand(landing, stand)) return run.NotStanding();
    // What the hit rules do to a body they knock down.
    Body& b = *run.body;
    run.states.clear();
    b.state = RoleState::Spawning;
    b.isHitDown = true;
    b.isInvincible = true;
    b.isStandUp = false;
    b.SpawnAtCurrPos(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f));
    const float down = run.StepUntil([&b] { return b.state == RoleState::Unconscious; }, 10.0f);
    const float up = down < 0.0f ? -1.0f : run.StepUntil([&b] { return b.isStandUp; }, 12.0f);
    const auto collidersOff = [&run] {
        const engine::Collider* hand = run.rag->partLeftHand.collider.Get();
        const engine::Collider* foot = run.rag->partRightFoot.collider.Get();
        return hand && foot && !hand->enabled() && !foot->enabled();
    };
    bool offDuring = false, invincibleDuring = false, onAfter = false, vulnerableAfter = false;
    if (up >= 0.0f) {
        // The stand-up itself ran 0.02 s before isStandUp came on.
        offDuring = collidersOff();
        run.StepFor(1.5f);
        invincibleDuring = b.isInvincible && collidersOff();
        run.StepFor(1.0f);
        vulnerableAfter = !b.isInvincible && collidersOff();
        run.StepFor(1.0f);
        onAfter = !collidersOff();
    }
    passed = down >= 0.0f && up >= 0.0f && offDuring && invincibleDuring && vulnerableAfter && onAfter &&
             !b.isHitDown && run.nanCount == 0;
    r = run.Common();
    r.update({{"passed", passed},
              {"secondsToLand", down},
              {"secondsToStandAfterLanding", up},
              {"limbCollidersOffAtStand", offDuring},
              {"invincibleAt1_5s", invincibleDuring},
              {"vulnerableAt2_5s", vulnerableAfter},
              {"limbCollidersBackAt3_5s", onAfter}});
    return r;
}

// A long slope whose foot meets the floor beside the origin and rises towards +x. A standing body
// is set down on its upper part: 50 degrees still counts as ground, so the body ends up sliding
// down with no grip and gets it back on the floor; 60 degrees is a wall to the ground sensing.
json SlopeScenario(uint64_t seed, bool& passed) {
    json runs = json::array();
    passed = true;
    for (const float angle : {50.0f, 60.0f}) {
        Run run(seed * 16 + 11);
        const float length = 30.0f;
        const float rad = angle * 0.017453292f;
        const Vector3 along(std::cos(rad), std::sin(rad), 0.0f);
        const Vector3 normal(-std::sin(rad), std::cos(rad), 0.0f);
        const Vector3 foot(2.0f, 0.0f, 0.0f);
        run.scene.AddGround(foot + along * (length * 0.5f) - normal * 0.5f, Vector3(length, 1.0f, 6.0f), angle);
        float landing = -1.0f, stand = -1.0f;
        if (!run.DropAndStand(landing, stand)) {
            json r = run.NotStanding();
            r["angle"] = angle;
            passed = false;
            runs.push_back(r);
            continue;
        }
        run.StepFor(2.0f);
        const float grip = BallFriction(run);
        // Set down standing, a little above the slope's upper part.
        run.body->SetPosition(foot + along * (length * 0.6f) + Vector3(0.0f, 0.8f, 0.0f));
        run.states.clear();
        int groundOnSlope = 0, slideSteps = 0, slideWithGrip = 0;
        for (int i = 0; i < 8 * kStepsPerSecond; ++i) {
            run.Step();
            const bool onSlope = run.BallPos().x > foot.x + 0.5f;
            // The first step still carries the contacts of the floor it was lifted from.
            if (i > 0 && onSlope && run.body->onGround) ++groundOnSlope;
            if (run.body->state == RoleState::Slide) {
                // The legs let go of the grip in the step after the slide was decided.
                if (slideSteps > 0 && BallFriction(run) != 0.0f) ++slideWithGrip;
                ++slideSteps;
            }
        }
        // Off the slope and out of the slide, the grip comes back.
        const float after = run.StepUntil([&run] { return run.body->state == RoleState::Idle; }, 6.0f);
        const bool gripBack = after >= 0.0f && BallFriction(run) == grip;
        const bool ok = angle < 55.0f ? groundOnSlope > 0 && slideSteps > 0 && slideWithGrip == 0 && gripBack
                                      : groundOnSlope == 0 && slideSteps == 0;
        passed = passed && ok && run.nanCount == 0;
        json r = run.Common();
        r.update({{"angle", angle},
                  {"passed", ok},
                  {"groundStepsOnSlope", groundOnSlope},
                  {"slideSteps", slideSteps},
                  {"slideStepsWithGrip", slideWithGrip},
                  {"gripRestored", gripBack},
                  {"ballX", run.BallPos().x}});
        runs.push_back(r);
    }
    return {{"passed", passed}, {"runs", runs}};
}

// Walks straight at a raised edge across its path: a kerb is climbed, a wall is not. The 0.22 m
// kerb is taller than the 0.2 m ball rolls over by itself, so only the step-up gets it there.
json StepScenario(uint64_t seed, bool& passed) {
    json runs = json::array();
    passed = true;
    constexpr float kEdge = 1.5f;
    for (const float height : {0.12f, 0.22f, 1.0f}) {
        Run run(seed * 16 + 12);
        run.scene.AddGround(Vector3(0.0f, height * 0.5f, kEdge + 10.0f), Vector3(20.0f, height, 20.0f));
        float landing = -1.0f, stand = -1.0f;
        json r;
        if (!run.DropAndStand(landing, stand)) {
            r = run.NotStanding();
            r["height"] = height;
            passed = false;
            runs.push_back(r);
            continue;
        }
        BodyController& c = *run.body->controls.Get();
        c.walkDirection = Vector3(0.0f, 0.0f, 1.0f);
        c.walkSpeed = c.unsmoothedWalkSpeed = 1.0f;
        c.targetYawAngle = 0.0f;
        run.StepFor(5.0f);
        const Vector3 ball = run.BallPos();
        const bool up = ball.z > kEdge + 0.3f && ball.y > height + 0.1f;
        const bool ok = (height < 0.5f ? up : !up && ball.z < kEdge) && run.Upright();
        passed = passed && ok && run.nanCount == 0;
        r = run.Common();
        r.update({{"height", height}, {"passed", ok}, {"ballZ", ball.z}, {"ballY", ball.y}, {"onTop", up}});
        runs.push_back(r);
    }
    return {{"passed", passed}, {"runs", runs}};
}

// Jump held down: the body hops again each time it is back on the ground and the jump delay ran
// out, never sooner.
json HopScenario(uint64_t seed, bool& passed) {
    Run run(seed * 16 + 13);
    float landing = -1.0f, stand = -1.0f;
    passed = false;
    json r;
    if (!run.DropAndStand(landing, stand)) return run.NotStanding();
    run.StepFor(2.0f);
    run.body->controls->jump = true;
    int hops = 0, last = -1, shortest = 1 << 30;
    RoleState before = run.body->state;
    for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
        run.Step();
        if (run.body->state == RoleState::Jump && before != RoleState::Jump) {
            ++hops;
            if (last >= 0) shortest = std::min(shortest, i - last);
            last = i;
        }
        before = run.body->state;
    }
    run.body->controls->jump = false;
    const float shortestGap = hops > 1 ? static_cast<float>(shortest) * kStep : -1.0f;
    // 0.5 s of jump delay, less one step of float slack.
    passed = hops >= 3 && shortestGap >= 0.5f - kStep * 0.5f && run.nanCount == 0;
    r = run.Common();
    r.update({{"passed", passed}, {"hops", hops}, {"shortestSecondsBetweenHops", shortestGap}});
    return r;
}

}  // namespace

BodyReportResult RunBodyReport(uint64_t seed) {
    bool dropped = false, walked = false, jumped = false, knocked = false;
    json report;
    report["seed"] = seed;
    report["dropInLandStand"] = DropInScenario(seed, dropped);
    report["walkAndTurn"] = WalkScenario(seed, walked);
    report["jump"] = JumpScenario(seed, jumped);
    report["knockDown"] = KnockDownScenario(seed, knocked);
    bool sloped = false, stepped = false, hopped = false;
    report["slopes"] = SlopeScenario(seed, sloped);
    report["steps"] = StepScenario(seed, stepped);
    report["hop"] = HopScenario(seed, hopped);
    BodyReportResult result;
    result.passed = dropped && walked && jumped && knocked && sloped && stepped && hopped;
    report["passed"] = result.passed;
    result.json = report.dump();
    return result;
}

}  // namespace tumble
