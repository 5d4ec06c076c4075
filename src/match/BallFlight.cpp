#include "match/BallFlight.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "characters/PlayerInfo.h"
#include "characters/Role.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallDataLoader.h"

namespace tumble {

bool StarlessContact(const engine::Object& other, const engine::Object* owner) {
    // Whose part was touched: the character root is the nearest parent with a Role, or else the
    // nearest with a PlayerInfo (a bot's root).
    const engine::Object* root = nullptr;
    if (const Role* role = other.GetComponentInParent<Role>()) root = &role->object();
    else if (const PlayerInfo* info = other.GetComponentInParent<PlayerInfo>()) root = &info->object();
    return !root || root == owner;
}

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
