/*
 * Runs the stage bomb's count-down on one character and turns the explosion into a push on that
 * character's rigidbody. BoomStageController claims the shared StagePropController by clearing
 * isUsePropBool and starts BoomTimer, which calls Explode and a tick later frees the prop;
 * OnDisable frees it when the count-down is cut short. Explode shows the effect, then Blast gets
 * the force from BlastForce and applies it. counting_ records that this component holds the claim.
 */
#include "arena/BoomScripts.h"

#include "arena/StagePropController.h"
#include "characters/IBody.h"
#include "core/DebugBuild.h"
#include "core/Extensions.h"
#include "core/Names.h"
#include "core/ParticleSystemAutoDestroy.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/render/ParticleSystem.h"

namespace tumble {

namespace {
constexpr const char* kTag = "Boom";
constexpr const char* kBoomTimer = "BoomTimer";
constexpr const char* kExploded = "爆炸了=================》》》！！！！！！！！！！！！！！！";
constexpr float kDebugPower = 500000.0f;
constexpr float kDebugUpwards = 2.0f;
}  // namespace

void BoomScripts::Start() {
    rigidbody = GetComponent<engine::Rigidbody>();
    body = GetComponent<IBody>();
}

void BoomScripts::Update() {
    // A test blast from just under every body: a development aid, so a release build never
    // hears the key.
    if constexpr (!kDebugTools) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::N)) {
        // Radius 0 turns the falloff off, so distance does not matter; the clamp trims 500000 to
        // 499999.
        Blast(transform().position() - engine::Vector3(0.0f, 1.0f, 0.0f), kDebugPower, 0.0f, kDebugUpwards);
        engine::Log::Info(kTag, kExploded);
    }
}

void BoomScripts::BoomStageController() {
    StagePropController* prop = StagePropController::instance.Get();
    if (!prop || !prop->isUsePropBool) return;
    // Cleared before the timer starts, so a second call from this or another body stops at the
    // check above until the prop is freed.
    prop->isUsePropBool = false;
    ScrolTextTime = 3.0f;
    counting_ = true;
    StartCoroutine(BoomTimer(), kBoomTimer);
}

void BoomScripts::OnDisable() {
    // Without this check, disabling a bystander would free a bomb that another body is still
    // carrying.
    if (!counting_) return;
    counting_ = false;
    StopCoroutine(kBoomTimer);
    if (StagePropController* prop = StagePropController::instance.Get()) {
        prop->isStageAiBool = false;
        prop->isUsePropBool = true;
    }
}

engine::Routine BoomScripts::BoomTimer() {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        ScrolTextTime -= 1.0f;
        // From 3, the first tick gives 2 and does nothing, the second gives 1 and explodes, the
        // third gives 0 and ends. The exact comparison works because small whole numbers are exact
        // in a float; a start of 2.5 would go 1.5, 0.5 and end without exploding.
        if (ScrolTextTime == 1.0f) {
            Explode();
        } else if (ScrolTextTime < 1.0f) {
            counting_ = false;
            if (StagePropController* prop = StagePropController::instance.Get()) prop->isUsePropBool = true;
            co_return;
        }
    }
}

void BoomScripts::Explode() {
    StagePropController* prop = StagePropController::instance.Get();
    if (prop) prop->isStageAiBool = false;
    sta = engine::Object::Find(names::kStageProperty);
    engine::Object* bomb = sta.Get();
    // If the name finds nothing, the prop's own object stands in; with neither, the blast is
    // centred on this body.
    if (!bomb && prop) bomb = &prop->object();
    // The blast comes from where the bomb hangs on the body.
    explosionPos = bomb ? bomb->transform().position() : transform().position();
    if (engine::Object* fx = engine::Assets::Instantiate(names::kBoomTemplate,
                                                         explosionPos - engine::Vector3(0.0f, 0.0f, 1.0f),
                                                         engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f)))
        if (auto* ps = fx->GetComponent<engine::ParticleSystem>()) ps->Play();
    Blast(explosionPos, power, radius, upwardsModifier);
    if (bomb) bomb->SetActive(false);
    engine::Log::Info(kTag, kExploded);
}

engine::Vector3 BoomScripts::BlastForce(const engine::Vector3& at, const engine::Vector3& centre, float power,
                                        float radius, float upwardsModifier) {
    const float distance = engine::Math3::Magnitude(at - centre);
    if (radius > 0.0f && distance > radius) return engine::Vector3(0.0f);
    // With power 5000000 and radius 80, a body 40 m away has falloff 0.5, and the resulting
    // 2500000 is clamped to 499999. At these values the clamp rules out to about 72 m, so the push
    // weakens only over the last 8 m.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Aiming from below the centre adds lift: with upwardsModifier 20, a body level with the bomb
    // and 20 m to its side is pushed up at 45 degrees.
    engine::Vector3 dir = engine::Math3::Normalized(at - (centre - engine::Vector3(0.0f, upwardsModifier, 0.0f)));
    // A body exactly at the lowered point has no direction away from it, so it goes straight up.
    if (engine::Math3::Magnitude(dir) == 0.0f) dir = engine::Vector3(0.0f, 1.0f, 0.0f);
    return engine::Math3::ClampMagnitude(dir * (power * falloff), kMaxBlast);
}

void BoomScripts::Blast(const engine::Vector3& centre, float force, float range, float upwards) {
    engine::Rigidbody* rb = rigidbody.Get();
    // The handle is empty until Start has run, so the body is looked up directly in that case.
    if (!rb) rb = GetComponent<engine::Rigidbody>();
    if (!rb) return;
    // The blast goes through the force guard like every other push: a broken centre (a body
    // torn apart, a bomb lost far away) is logged and dropped, never handed to the simulation.
    Extensions::SafeAddForce(*rb, BlastForce(rb->worldCenterOfMass(), centre, force, range, upwards));
}

void RegisterBoomTemplate() {
    engine::Assets::RegisterTemplate(names::kBoomTemplate, [](engine::Object& root) {
        auto* ps = root.AddComponent<engine::ParticleSystem>();
        // Looping stays off so the system can run dry, which its self-removal waits for. It does
        // not play on awake because Explode starts it.
        ps->loop = false;
        ps->playOnAwake = false;
        ps->duration = 0.2f;
        ps->rateOverTime = 0.0f;
        ps->bursts = {engine::ParticleBurst{0.0f, 40}};
        ps->shape = engine::ParticleShape::Sphere;
        ps->shapeRadius = 0.3f;
        ps->startSpeed = {4.0f, 9.0f};
        ps->startSize = {0.3f, 0.7f};
        ps->startLifetime = {0.4f, 0.8f};
        ps->startColor = engine::Color(1.0f, 0.62f, 0.12f);
        ps->startColor2 = engine::Color(1.0f, 0.9f, 0.35f);
        ps->endColorMultiplier = engine::Color(0.4f, 0.4f, 0.4f, 0.0f);
        ps->endSizeMultiplier = 2.0f;
        ps->drag = 3.0f;
        ps->simulationSpace = engine::ParticleSimulationSpace::World;
        // The flash removes itself once its last spark has faded.
        root.AddComponent<ParticleSystemAutoDestroy>();
    });
}

}  // namespace tumble
