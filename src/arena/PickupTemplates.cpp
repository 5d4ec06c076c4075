/*
 * Builds the pick-up item, the spring and the effect objects in code, out of primitive meshes,
 * flat materials and a particle burst. RegisterPickupTemplates gives the asset set one builder per
 * template name, and each builder fills the root object it is handed with visible pieces and the
 * component that drives them. Materials and the spring's animator controller are made once and
 * shared by all instances, so changing one at run time changes every object that uses it.
 */
#include "arena/PickupTemplates.h"

#include <memory>

#include "arena/SlowSpeedFollow.h"
#include "arena/SpeedItem.h"
#include "arena/SpringController.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace tumble {

namespace {

using engine::Color;
using engine::Object;
using engine::Vector3;

constexpr float kItemHeight = 0.4f;  ///< m, the item floats this far over its point
constexpr float kItemSize = 0.6f;    ///< m, the touchable cube
constexpr float kSpringBounce = 0.3f;  ///< s

// Pass true for a colour whose alpha is below 1, as the puddle, the bubble and the ice do; it
// selects the transparent shader.
std::shared_ptr<engine::Material> Flat(Color color, bool transparent = false) {
    auto m = transparent ? std::make_shared<engine::Material>(engine::Shader::Find("Unlit/Transparent"))
                         : std::make_shared<engine::Material>();
    m->color = color;
    return m;
}

// The position is local to the parent. The name matters too, because animation curves find their
// piece by it.
Object* Piece(Object& parent, const char* name, std::shared_ptr<engine::Mesh> mesh,
              const std::shared_ptr<engine::Material>& material, const Vector3& at) {
    Object* piece = Object::Create(name, &parent.transform());
    piece->transform().SetLocalPosition(at);
    piece->AddComponent<engine::MeshFilter>()->sharedMesh = std::move(mesh);
    piece->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return piece;
}

// The item: a question-mark gem hovering over the floor. What it does is rolled at each touch,
// so it does not show its effect.
void BuildSpeedItem(Object& root) {
    static const auto gem = Flat(Color(0.35f, 0.9f, 0.45f));
    static const auto core = Flat(Color(1.0f, 0.95f, 0.5f));
    // Tilting the box about two axes stands it on a corner, which makes a plain cube read as a
    // gem.
    Piece(root, "Gem", engine::MeshBuilder::Box(Vector3(0.36f)), gem, Vector3(0.0f, kItemHeight, 0.0f))
        ->transform()
        .SetLocalEulerAngles(Vector3(45.0f, 0.0f, 45.0f));
    Piece(root, "Core", engine::MeshBuilder::Sphere(0.14f, 12, 8), core, Vector3(0.0f, kItemHeight, 0.0f));
    // The tag and the collider sit on this child while SpeedItem sits on the root, so code that
    // hits the collider has to go up to the parent to reach the item.
    Object* touch = Object::Create("Touch", &root.transform());
    touch->transform().SetLocalPosition(Vector3(0.0f, kItemHeight, 0.0f));
    touch->SetTag(names::kTagItem);
    touch->AddComponent<engine::BoxCollider>()->SetSize(Vector3(kItemSize));
    root.AddComponent<SpeedItem>();
}

std::shared_ptr<engine::AnimatorController> SpringAnimator() {
    static std::shared_ptr<engine::AnimatorController> controller;
    // Later springs reuse the controller built by the first call.
    if (controller) return controller;
    auto bounce = std::make_shared<engine::AnimationClip>(names::kSpringState, kSpringBounce, false);
    // "Coil" must match the piece name in BuildSpring, or the curve moves nothing. The coil starts
    // squashed to 0.4 of its height, stretches to 1.4 at 0.15 s and is back at 1 at 0.3 s, the
    // scale the rest clip holds, so the change of state shows no jump.
    bounce->AddScaleCurve("Coil", {{0.0f, Vector3(1.0f, 0.4f, 1.0f)},
                                   {kSpringBounce * 0.5f, Vector3(0.9f, 1.4f, 0.9f)},
                                   {kSpringBounce, Vector3(1.0f)}});
    auto rest = std::make_shared<engine::AnimationClip>(names::kSpringIdleState, 1.0f, true);
    rest->AddScaleCurve("Coil", {{0.0f, Vector3(1.0f)}, {1.0f, Vector3(1.0f)}});
    controller = std::make_shared<engine::AnimatorController>("spring");
    controller->AddInt(names::kSpringAnimation, 0);
    controller->AddState(names::kSpringIdleState, rest);
    // The exit time lets the bounce play out before the spring returns to rest, with no parameter
    // needed to send it back.
    controller->AddState(names::kSpringState, bounce).AddTransition(names::kSpringIdleState).hasExitTime = true;
    return controller;
}

void BuildSpring(Object& root) {
    static const auto metal = Flat(Color(0.75f, 0.78f, 0.82f));
    // The centre is raised by half the 0.18 height, so the coil's base rests on the root's origin.
    Piece(root, "Coil", engine::MeshBuilder::Cylinder(0.16f, 0.18f, 12), metal, Vector3(0.0f, 0.09f, 0.0f));
    root.AddComponent<engine::Animator>()->SetController(SpringAnimator());
    root.AddComponent<SpringController>();
}

// The slow item's mud puddle under the body.
void BuildSlowSpeed(Object& root) {
    static const auto mud = Flat(Color(0.45f, 0.3f, 0.18f, 0.8f), true);
    // The disc is 0.02 thick and raised by 0.01, so its underside lies level with the root's
    // origin instead of sinking below it.
    Piece(root, "Puddle", engine::MeshBuilder::Cylinder(0.5f, 0.02f, 20), mud, Vector3(0.0f, 0.01f, 0.0f));
    root.AddComponent<SlowSpeedFollow>();
}

void BuildInvincible(Object& root) {
    static const auto bubble = Flat(Color(1.0f, 0.85f, 0.3f, 0.3f), true);
    // Centred on the root itself, unlike the other effects, so the root's position decides where
    // the bubble sits around the body.
    Piece(root, "Bubble", engine::MeshBuilder::Sphere(0.8f, 20, 14), bubble, Vector3(0.0f));
    root.AddComponent<SlowSpeedFollow>();
}

void BuildImmobilized(Object& root) {
    static const auto ice = Flat(Color(0.6f, 0.85f, 1.0f, 0.45f), true);
    // The block is raised because its origin is its centre; at height 0 half of it would lie below
    // the root.
    Piece(root, "Ice", engine::MeshBuilder::Box(Vector3(0.8f, 1.6f, 0.8f)), ice, Vector3(0.0f, 0.6f, 0.0f));
    root.AddComponent<SlowSpeedFollow>();
}

// The burst where an item was taken; it clears itself away.
void BuildItemBoom(Object& root) {
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.1f;
    // With no steady rate, the 12 particles of the single burst at time 0 are all that appear.
    ps->rateOverTime = 0.0f;
    ps->bursts = {engine::ParticleBurst{0.0f, 12}};
    ps->shape = engine::ParticleShape::Hemisphere;
    ps->shapeRadius = 0.2f;
    ps->startSpeed = {1.5f, 3.0f};
    ps->startSize = {0.1f, 0.2f};
    ps->startLifetime = {0.3f, 0.5f};
    ps->startColor = Color(0.4f, 1.0f, 0.5f);
    ps->startColor2 = Color(1.0f, 1.0f, 0.6f);
    // The end alpha of 0 fades each particle out over its life instead of letting it vanish at
    // once.
    ps->endColorMultiplier = Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    // This relies on loop being false: a looping system would not stop, and the object would stay
    // in the scene.
    ps->stopAction = engine::ParticleStopAction::Destroy;
}

}  // namespace

void RegisterPickupTemplates() {
    using engine::Assets;
    Assets::RegisterTemplate(names::kSpeedItemTemplate, BuildSpeedItem);
    Assets::RegisterTemplate(names::kSpringTemplate, BuildSpring);
    Assets::RegisterTemplate(names::kSlowSpeedTemplate, BuildSlowSpeed);
    Assets::RegisterTemplate(names::kInvincibleTemplate, BuildInvincible);
    Assets::RegisterTemplate(names::kImmobilizedTemplate, BuildImmobilized);
    Assets::RegisterTemplate(names::kItemBoomTemplate, BuildItemBoom);
}

}  // namespace tumble
