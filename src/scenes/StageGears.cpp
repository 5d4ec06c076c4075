/*
 * Builds a coloured block under a tower and the animation that slides it out and back. The clips
 * move the block by its name below the gear object, which carries the Animator and
 * PushGearController. Two triggers drive the states; nothing here fires them.
 */
#include "scenes/StageGears.h"

#include <memory>

#include "arena/PushGearController.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace tumble {

namespace {
using engine::Vector3;
constexpr float kStroke = 0.5f;  // s out, and again back
}  // namespace

void BuildPushGear(engine::Object& towerRoot) {
    engine::Object* gear = engine::Object::Create(names::kPushGear, &towerRoot.transform());
    engine::Object* block = engine::Object::Create(names::kPushGearBox, &gear->transform());
    // Only a sign for the players: it stands clear of the pads and stops no one.
    const Vector3 rest(0.0f, 0.3f, 1.25f), out(0.0f, 0.3f, 2.1f);
    block->transform().SetLocalPosition(rest);
    block->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Box(Vector3(0.9f, 0.6f, 0.5f));
    auto mat = std::make_shared<engine::Material>();
    mat->color = engine::Color(1.0f, 0.55f, 0.2f);
    block->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(mat);

    auto idle = std::make_shared<engine::AnimationClip>("idle", 1.0f, true);
    // A single key holds the block at rest for as long as this looping clip plays.
    idle->AddPositionCurve(names::kPushGearBox, {{0.0f, rest}});
    auto push = std::make_shared<engine::AnimationClip>("push", kStroke);
    // The last key falls on the clip's end, so kStroke sets both. The block travels 2.1 - 1.25 =
    // 0.85 along z in 0.5 seconds.
    push->AddPositionCurve(names::kPushGearBox, {{0.0f, rest}, {kStroke, out}});
    auto fall = std::make_shared<engine::AnimationClip>("fall", kStroke);
    fall->AddPositionCurve(names::kPushGearBox, {{0.0f, out}, {kStroke, rest}});
    auto states = std::make_shared<engine::AnimatorController>("PushGear");
    states->AddTrigger("push");
    states->AddTrigger("fall");
    // Transitions name their target, so idle can point to push before that state is added. Push
    // waits for the fall trigger, while fall returns to idle by itself once its clip has played
    // through.
    states->AddState("idle", idle).AddTransition("push").When(engine::AnimatorConditionMode::If, "push");
    states->AddState("push", push).AddTransition("fall").When(engine::AnimatorConditionMode::If, "fall");
    states->AddState("fall", fall).AddTransition("idle").ExitTime(1.0f);
    gear->AddComponent<engine::Animator>()->SetController(states);
    gear->AddComponent<PushGearController>();
}

}  // namespace tumble
