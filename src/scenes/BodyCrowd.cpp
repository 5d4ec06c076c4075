#include "scenes/BodyCrowd.h"

#include "characters/Body.h"
#include "characters/BodyCollider.h"
#include "characters/BodyController.h"
#include "characters/BodyMotion.h"
#include "characters/RagdollTemplates.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"

namespace tumble {

BodyCrowd BodyCrowd::Create(int count, float spacing) {
    BodyCrowd crowd;
    crowd.floor = engine::Object::Create("floor1");
    crowd.floor->SetTag(names::kTagGround);
    crowd.floor->SetLayer(names::kLayerIgnoreLadder);
    // Deep, so that segments landing from a drop-in cannot pass through it in one step.
    crowd.floor->transform().SetPosition(engine::Vector3(0.0f, -10.0f, 0.0f));
    crowd.floor->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200.0f, 20.0f, 200.0f));

    const float first = -0.5f * spacing * static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        BodyScene one;
        one.floor = crowd.floor;
        one.root = engine::Object::Create("Player");
        one.controls = one.root->AddComponent<BodyController>();
        const engine::Vector3 at(first + spacing * static_cast<float>(i), 0.2f, 0.0f);
        one.ball = CreateBoundRagdoll(at, &one.root->transform());
        one.ball->AddComponent<BodyCollider>()->collisionLayers = names::kStepUpLayers;
        one.ball->AddComponent<BodyMotion>()->grabLayers = names::kGrabLayers;
        one.body = one.ball->AddComponent<Body>();
        one.body->controls = one.controls;
        one.body->Initialize();
        crowd.bodies.push_back(one);
    }
    return crowd;
}

}  // namespace tumble
