/*
 * Puts together the smallest world a player body can stand in, without the match flow. Create lays
 * the floor and passes it to AddBody, which builds the character root and the ragdoll ball, wires
 * the components to each other and returns a scene of its own. Further bodies can be put on the
 * same floor by calling AddBody again, each with its own match side. The engine objects are held
 * by plain pointers, while the match side is shared by copies of the scene.
 */
#include "scenes/BodyScene.h"

#include <memory>
#include <utility>

#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/RagdollTemplates.h"
#include "core/Names.h"
#include "engine/Random.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "match/MatchSide.h"

namespace tumble {

engine::Object* BodyScene::AddGround(const engine::Vector3& centre, const engine::Vector3& size, float tiltDeg) const {
    // Named and tagged like the stage's floor: the ground sensing and the ground ray treat it alike.
    engine::Object* block = engine::Object::Create("floor1");
    block->SetTag(names::kTagGround);
    block->SetLayer(names::kLayerIgnoreLadder);
    block->transform().SetPosition(centre);
    block->transform().SetRotation(engine::Math3::Euler(0.0f, 0.0f, tiltDeg));
    auto* box = block->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    // The block shares the floor's material, so both have the same friction; with no floor set it
    // keeps the collider's own.
    if (floor)
        if (auto* ground = floor->GetComponent<engine::BoxCollider>()) box->SetSharedMaterial(ground->sharedMaterial());
    return block;
}

BodyScene BodyScene::Create(const engine::Vector3& ballPosition, std::shared_ptr<engine::Random> draws) {
    BodyScene scene;
    scene.floor = engine::Object::Create("floor1");
    scene.floor->SetTag(names::kTagGround);
    scene.floor->SetLayer(names::kLayerIgnoreLadder);
    // Deep, so that segments landing from a drop-in at 35 m/s cannot pass through it in one step.
    scene.floor->transform().SetPosition(engine::Vector3(0.0f, -10.0f, 0.0f));
    auto* ground = scene.floor->AddComponent<engine::BoxCollider>();
    // With the centre at y = -10 and a height of 20, the top face lies at y = 0, and the floor
    // reaches 100 units out along x and z.
    ground->SetSize(engine::Vector3(200.0f, 20.0f, 200.0f));
    auto floorMaterial = std::make_shared<engine::PhysicMaterial>();
    floorMaterial->name = "Floor";
    floorMaterial->staticFriction = floorMaterial->dynamicFriction = RagdollSettings::Defaults().floorFriction;
    ground->SetSharedMaterial(floorMaterial);

    return AddBody(scene.floor, ballPosition, std::move(draws));
}

BodyScene BodyScene::AddBody(engine::Object* floor, const engine::Vector3& ballPosition,
                             std::shared_ptr<engine::Random> draws) {
    BodyScene scene;
    scene.floor = floor;
    scene.root = engine::Object::Create("Player");
    scene.controls = scene.root->AddComponent<BodyController>();
    scene.ball = CreateBoundRagdoll(ballPosition, &scene.root->transform());
    scene.ball->AddComponent<BodyCollider>()->collisionLayers = names::kStepUpLayers;
    scene.ball->AddComponent<BodyMotion>()->grabLayers = names::kGrabLayers;
    scene.body = scene.ball->AddComponent<Body>();
    scene.body->controls = scene.controls;
    scene.body->matchDraws.Hand(std::move(draws));
    scene.side = std::make_shared<MatchSide>();
    scene.body->HandMatch(scene.side->links());
    // Initialize comes last, once the controls, the draws and the match links are in place.
    scene.body->Initialize();
    return scene;
}

}  // namespace tumble
