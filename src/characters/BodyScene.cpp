/*
 * Builds a minimal playable set-up: a ground slab, a player root with its controller, and under it
 * a ragdoll ball carrying the collider, motion and body components.
 */
#include "characters/BodyScene.h"

#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/RagdollTemplates.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"

namespace tumble {

BodyScene BodyScene::Create(const engine::Vector3& ballPosition) {
    BodyScene scene;
    scene.floor = engine::Object::Create("floor1");
    scene.floor->SetTag(names::kTagGround);
    scene.floor->SetLayer(names::kLayerIgnoreLadder);
    // Deep, so that segments landing from a drop-in at 35 m/s cannot pass through it in one step.
    scene.floor->transform().SetPosition(engine::Vector3(0.0f, -10.0f, 0.0f));
    // The slab is 20 thick and centred at y = -10, which puts its walking surface at y = 0.
    scene.floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200.0f, 20.0f, 200.0f));

    scene.root = engine::Object::Create("Player");
    scene.controls = scene.root->AddComponent<BodyController>();
    scene.ball = CreateBoundRagdoll(ballPosition, &scene.root->transform());
    scene.ball->AddComponent<BodyCollider>();
    scene.ball->AddComponent<BodyMotion>();
    scene.body = scene.ball->AddComponent<Body>();
    // Assigned before Initialize, so the body already has its controller when it sets itself up.
    scene.body->controls = scene.controls;
    scene.body->Initialize();
    return scene;
}

}  // namespace tumble
