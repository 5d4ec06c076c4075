#include "scenes/BodyCrowd.h"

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
        const engine::Vector3 at(first + spacing * static_cast<float>(i), 0.2f, 0.0f);
        crowd.bodies.push_back(BodyScene::AddBody(crowd.floor, at));
    }
    return crowd;
}

}  // namespace tumble
