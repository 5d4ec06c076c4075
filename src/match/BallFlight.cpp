#include "match/BallFlight.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallDataLoader.h"

namespace tumble {

bool BallStopped(const engine::Vector3& here, engine::Vector3& lastPos, float& currentTime, float checkTime,
                 float minMoveSqr) {
    if (lastPos == engine::Vector3(0.0f)) {
        lastPos = here;
        return false;
    }
    currentTime += engine::Time::fixedDeltaTime() * 1000.0f;
    if (currentTime < checkTime) return false;
    currentTime = 0.0f;
    if (engine::Math3::SqrMagnitude(lastPos - here) > minMoveSqr) {
        lastPos = here;
        return false;
    }
    return true;
}

void ApplyBallPhysicsRow(engine::Object& ball, int type) {
    const std::optional<BallDataInfo> data = BallDataLoader::GetBallDataInfo(type);
    if (!data) return;
    if (engine::Collider* collider = ball.GetComponent<engine::Collider>()) {
        std::shared_ptr<engine::PhysicMaterial> m = collider->material();
        m->bounciness = std::min(1.0f, data->Bounciness);
        m->staticFriction = std::min(1.0f, data->StaticFriction);
        m->dynamicFriction = std::min(1.0f, data->DaynamicFriction);
        m->bounceCombine = static_cast<engine::PhysicMaterialCombine>(data->bounceCombine);
        m->frictionCombine = static_cast<engine::PhysicMaterialCombine>(data->frictionCombine);
    }
    if (engine::Rigidbody* rb = ball.GetComponent<engine::Rigidbody>()) {
        rb->SetMass(data->Mass);
        rb->SetDrag(data->Drag);
    }
}

}  // namespace tumble
