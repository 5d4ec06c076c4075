#include "ai/AIController2.h"

#include <string>

#include "ai/AIBodyController.h"
#include "ai/AIRole.h"
#include "ai/BrainBody.h"
#include "arena/GearPositionController.h"
#include "characters/AbstractBodyController.h"
#include "characters/RagdollBody.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"

namespace tumble {

using engine::Vector3;

namespace {
constexpr const char* kTag = "AI";

void Say(const std::string& line) { engine::Log::Debug(kTag, line); }

/// The armed tile, or nullptr.
engine::Object* ArmedTile() {
    engine::Object* tile = GearPositionController::GearStageModel.Get();
    return tile && tile->activeInHierarchy() ? tile : nullptr;
}

/// A quarter turn of the horizontal part of v, normalised; zero for a vertical or zero v.
Vector3 Side(const Vector3& v) { return engine::Math3::Normalized(Vector3(-v.z, 0.0f, v.x)); }
}  // namespace

AIController2::AIController2(AIRole& bot, std::shared_ptr<engine::Random> draws) : AIController1(bot, std::move(draws)) {}

AIController2::AIController2(std::unique_ptr<BrainBody> body, std::shared_ptr<engine::Random> draws)
    : AIController1(std::move(body), std::move(draws)) {}

AIController2::~AIController2() { StopStayCheck(); }

// --- planning ---------------------------------------------------------------------------------

void AIController2::RandomCheck() {
    const bool outer = replanDepth_ == 0;
    AIController1::RandomCheck();
    if (outer) natureDrawn_ = false;
}

void AIController2::CheckCanAction() {
    actionList.clear();
    if (CountOpponents() == 0) {
        actionList.push_back(1);
        return;
    }
    if (!ArmedTile()) {
        actionList = {3, 1};
        return;
    }
    currentNature = NPCGearLoader::GetRandomNPCNature(draws.Draws());
    natureDrawn_ = true;
    if (!currentNature) {
        // Without a gear table the tile means nothing to this character: it fetches a ball.
        Say("no gear row to draw; fetching a ball");
        actionList.push_back(1);
        return;
    }
    if (draws.Draws().Value() <= currentNature->openprobability)
        actionList.push_back(5);
    else
        actionList = {3, 1};
}

void AIController2::DoCheck() {
    if (action_type == 5)
        CheckGear();
    else
        AIController1::DoCheck();
}

void AIController2::CheckCanCatch() {
    const CatchManager* catches = match.catches.Get();
    if (!catches || catches->catchList.empty()) return;
    // A box qualifies while it is shown and its ball still sits in it (no rigid body yet).
    const auto boxOf = [](const BallInfo* info) -> engine::Object* {
        if (!info) return nullptr;
        engine::Transform* parent = info->transform().parent();
        engine::Transform* box = parent ? parent->parent() : nullptr;
        if (!box || !box->object().activeInHierarchy() || info->GetComponent<engine::Rigidbody>()) return nullptr;
        return &box->object();
    };
    const int n = static_cast<int>(catches->catchList.size());
    const BallInfo* drawn = catches->catchList[static_cast<size_t>(draws.Draws().Range(0, n))].Get();
    engine::Object* box = boxOf(drawn);
    for (size_t i = 0; !box && i < catches->catchList.size(); ++i) box = boxOf(catches->catchList[i].Get());
    if (box) {
        target = box;
        return;
    }
    if (handingOver_) return;  // the tile sent us here and there is no box either: keep the plan
    handingOver_ = true;
    action_type = 5;
    CheckGear();
    handingOver_ = false;
}

void AIController2::CheckGear() {
    if (engine::Object* tile = ArmedTile()) {
        // A row for this walk: the re-plan's own, or a fresh one when fetching handed over.
        if (!natureDrawn_) currentNature = NPCGearLoader::GetRandomNPCNature(draws.Draws());
        natureDrawn_ = false;
        if (currentNature) {
            target = tile;
            return;
        }
        Say("no gear row to draw; fetching a ball");
    }
    if (handingOver_) return;  // fetching sent us here and there is no tile either: keep the plan
    handingOver_ = true;
    action_type = 1;
    AIController1::DoCheck();
    handingOver_ = false;
}

// --- one frame --------------------------------------------------------------------------------

void AIController2::DoUpdate() {
    if (!PassesGate()) return;
    RunMoveState();
}

void AIController2::AttackNote(const char* line) { Say(line); }

void AIController2::OtherAction() {
    if (action_type == 5) ToTile();
}

float AIController2::TileDistance() const {
    const engine::Object* t = target.Get();
    if (!t) return -1.0f;
    // Across the floor: the body's centre rides above the tile it stands on.
    Vector3 d = t->transform().position() - MyPosition();
    d.y = 0.0f;
    return engine::Math3::Magnitude(d);
}

void AIController2::ToTile() {
    const float d = TileDistance();
    if (d >= 0.0f && d < kOnTile) {
        body().SetWalkWayDirection(Vector3(0.0f));
        stayTime = 0.0f;
        body().SetMoveState(5);
        return;
    }
    SteerToward(target->transform().position());
    if (engine::Object* ball = CheckBall()) {
        SideStepBall(*ball);
        return;
    }
    engine::Object* player = CheckPlayers();
    if (!player) return;
    const Character c = Resolve(player);
    if (c.body && c.body->bulletCount() < 1) {
        const Vector3 side = Side(WalkInputOf(c));
        if (!IsZero(side)) {
            SteerAlong(side);
            return;
        }
    }
    // Armed, or standing still: this player is in the way, and is attacked.
    closePlayer = player;
    action_type = 3;
    DoCheck();
}

void AIController2::OnTile() {
    stayTime += engine::Time::deltaTime();
    const int stayMs = currentNature ? currentNature->staytime : 0;
    // A hair of tolerance: frame times summed in floats fall just short of a whole stay.
    if (stayTime * 1000.0f + 1e-3f >= static_cast<float>(stayMs)) {
        StopStayCheck();
        body().SetMoveState(3);
        RandomCheck();
        return;
    }
    if (!stayCheckStarted_) {
        stayCheckStarted_ = true;
        stayCheckBall.Reset();
        const float seconds = currentNature ? static_cast<float>(currentNature->induction) / 1000.0f : 0.0f;
        if (engine::Component* owner = RoutineOwner()) stayCheck = owner->StartCoroutine(StayCheck(seconds));
    }
    if (const engine::Object* ball = stayCheckBall.Get()) {
        SideStepBall(*ball);
        return;
    }
    const float d = TileDistance();
    if (d >= 0.0f && d < kOnTile) {
        body().SetWalkWayDirection(Vector3(0.0f));
    } else {
        // Pushed off the tile: walk back and stay anew.
        body().SetMoveState(3);
        StopStayCheck();
    }
}

engine::Routine AIController2::StayCheck(float seconds) {
    stayCheckBall = CheckBall();
    co_await engine::WaitForSeconds(seconds);
}

void AIController2::StopStayCheck() {
    if (stayCheck)
        if (engine::Component* owner = RoutineOwner()) owner->StopCoroutine(stayCheck);
    stayCheck = {};
    stayCheckStarted_ = false;
}

engine::Component* AIController2::RoutineOwner() const {
    if (AIRole* bot = role.Get()) return bot;
    return body().Body();
}

void AIController2::SideStepBall(const engine::Object& ball) {
    const auto* rb = ball.GetComponent<engine::Rigidbody>();
    const Vector3 side = rb ? Side(rb->velocity()) : Vector3(0.0f);
    SteerAlong(side);
}

Vector3 AIController2::WalkInputOf(const Character& c) {
    if (!c.body) return Vector3(0.0f);
    const AbstractBodyController* controls = c.body->Controller();
    if (!controls) return Vector3(0.0f);
    if (const auto* bot = dynamic_cast<const AIBodyController*>(controls)) return bot->walkWayDirection();
    return controls->walkLocalDirection;
}

}  // namespace tumble
