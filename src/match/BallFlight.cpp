/*
 * Holds the steps that ball flights share as free functions: moving along a path, detecting a
 * stop, slowing or speeding a dragging ball, leaving contact marks and applying a physics row.
 * They keep no state of their own. Path time, the stop check's memory and the mark counters belong
 * to the caller and are changed through references, so each ball must pass its own variables on
 * every call.
 */
#include "match/BallFlight.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "characters/IBody.h"
#include "characters/PlayerInfo.h"
#include "characters/Role.h"
#include "core/Names.h"
#include "core/ParabolaPath.h"
#include "core/PrefabTemplates.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallDataLoader.h"
#include "match/BallInfo.h"
#include "records/LoadStageAndBallXML.h"

namespace tumble {

bool StarlessContact(const engine::Object& other, const engine::Object* owner) {
    // Whose part was touched: the character root is the nearest parent with a Role, or else the
    // nearest with a PlayerInfo (a bot's root).
    const engine::Object* root = nullptr;
    // A Role anywhere above the part wins, even if a PlayerInfo sits nearer. The result is
    // compared with owner by address, so owner has to be the object that carries that component.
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
    // The caller must run this once per physics step, as each call adds one fixed step. With steps
    // of 20 ms and a checkTime of 500, every 25th call compares places.
    currentTime += engine::Time::fixedDeltaTime() * 1000.0f;
    if (currentTime < checkTime) return false;
    currentTime = 0.0f;
    // This is the straight distance between two looks, not the way rolled, so a ball that circles
    // back to its old place counts as stopped. A limit of 0.5 asks for a move of more than about
    // 0.71.
    if (engine::Math3::SqrMagnitude(lastPos - here) > minMoveSqr) {
        lastPos = here;
        return false;
    }
    return true;
}

void StepAlongPath(engine::Object& ball, const ParabolaPath& path, float& dTime, float speed) {
    // The time grows before the path is read, so the first step from 0 at speed 0.03 already shows
    // the point at 0.03.
    dTime += speed;
    const engine::Vector3 at = path.GetPosition(dTime);
    if (engine::Rigidbody* rb = ball.GetComponent<engine::Rigidbody>()) {
        rb->SetPosition(at);
        // createBall leaves gravity on during the flight; without this reset the speed it builds
        // up would pull the ball off the path between steps.
        rb->SetVelocity(engine::Vector3(0.0f));
    } else {
        ball.transform().SetPosition(at);
    }
}

float DraggingSpeed(const BallInfo& info, float speed, int level) {
    for (const auto& dragged : info.massPlayerList) {
        const engine::Object* o = dragged.Get();
        const IBody* body = o ? o->GetComponent<IBody>() : nullptr;
        if (!body) continue;
        // A size level without a table row flies at the plain speed: a scale of 0 would leave
        // the ball hanging in the air with the dragged body under it.
        const float s = LoadStageAndBallXML::ModeScale(level, 0.0f);
        // The order of the list matters. From 0.03 with a scale of 2, the player followed by a bot
        // ends at 0.03, while a bot followed by the player ends at 0.06.
        speed = body->IsPlayerBody() ? speed * (s == 0.0f ? 1.0f : s) : 0.03f;
    }
    return speed;
}

namespace {

engine::Object* SpawnMark(const PrefabTemplates::Template& mark, const engine::Vector3& at) {
    if (!mark) return nullptr;
    return mark.Instantiate(at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace

void ShowContactMarks(const engine::Object& other, const engine::Vector3& point, const BallInfo* info,
                      int32_t& smokeTimes, int32_t& dustTimes, int32_t& starTimes) {
    // The tests exclude one another and tags come before layers, so an object tagged as ground
    // gives smoke even if it lies on a character layer.
    if (other.CompareTag(names::kTagGround)) {
        // Tests the old value and then lowers it, so a counter of 3 allows three marks.
        if (smokeTimes-- > 0)
            if (engine::Object* smoke = SpawnMark(PrefabTemplates::BallSmoke, point + engine::Vector3(0.0f, 0.5f, 0.0f)))
                if (info && info->rollerType == BallInfo::kThrownBall)
                    smoke->transform().SetLocalScale(smoke->transform().localScale() * 0.5f);
    } else if (other.CompareTag(names::kTagBrick)) {
        if (dustTimes-- > 0) SpawnMark(PrefabTemplates::BallDust, point);
    } else if (other.layer() == names::kLayerBall1 || other.layer() == names::kLayerPlayer1) {
        if (starTimes-- > 0 && !StarlessContact(other, info ? info->belongTo.Get() : nullptr))
            SpawnMark(PrefabTemplates::BallStar, point);
    }
}

void ApplyBallPhysicsRow(engine::Object& ball, int type) {
    const std::optional<BallDataInfo> data = BallDataLoader::GetBallDataInfo(type);
    if (!data) return;
    if (engine::Collider* collider = ball.GetComponent<engine::Collider>()) {
        std::shared_ptr<engine::PhysicMaterial> m = collider->material();
        // Caps at 1 from above only: 1.4 becomes 1 and 0.3 stays. An entry the row leaves out
        // arrives as 0 and still overwrites the material's value.
        m->bounciness = std::min(1.0f, data->Bounciness);
        m->staticFriction = std::min(1.0f, data->StaticFriction);
        m->dynamicFriction = std::min(1.0f, data->DaynamicFriction);
        m->bounceCombine = static_cast<engine::PhysicMaterialCombine>(data->bounceCombine);
        m->frictionCombine = static_cast<engine::PhysicMaterialCombine>(data->frictionCombine);
    }
    // Collider and rigidbody are handled separately, so a ball with only one of them still gets
    // that half of the row.
    if (engine::Rigidbody* rb = ball.GetComponent<engine::Rigidbody>()) {
        rb->SetMass(data->Mass);
        rb->SetDrag(data->Drag);
    }
}

}  // namespace tumble
