/*
 * Gives a brain its difficulty figures, its perception and its steering. The constructor loads the
 * behaviour rows of the body's slot, and the radii found there decide which balls and players the
 * perception calls report. Steering turns a direction into a walk direction and a target yaw and
 * hands both to the BrainBody. Among the steering calls SteerToward alone remembers earlier
 * frames, in headway_, so it must be called on consecutive frames for its stuck check to build up.
 */
#include "ai/AI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ai/AIBody.h"
#include "ai/AIRole.h"
#include "ai/BotRows.h"
#include "ai/BrainBody.h"
#include "ai/NPCDistributionLoader.h"
#include "ai/NPCDistributionManager.h"
#include "characters/Body.h"
#include "characters/Role.h"
#include "characters/PlayerInfo.h"
#include "characters/RagdollBody.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"

namespace tumble {

using engine::Vector3;

// The order matters: the row lookup uses both the stream and the slot, so draws and aiIndex must
// be set before InitDistribution. The body must not be null, since it is asked for its slot at
// once.
AI::AI(std::unique_ptr<BrainBody> body, AIRole* bot, std::shared_ptr<engine::Random> stream)
    : role(bot), body_(std::move(body)) {
    if (bot) match = bot->match;
    draws.Hand(std::move(stream));
    aiIndex = body_->SlotIndex();
    InitDistribution();
    HideRings();
}

namespace {
/// The body of a brain that drives nobody: absent in every respect.
class AbsentBody : public BrainBody {
public:
    // With no role object, IsMe answers false for every root.
    engine::Object* RoleObject() const override { return nullptr; }
    RagdollBody* Body() const override { return nullptr; }
    int SlotIndex() const override { return 0; }
    bool IsTowerCopy() const override { return false; }
    int MoveState() const override { return 0; }
    void SetMoveState(int) override {}
    Vector3 WalkWayDirection() const override { return Vector3(0.0f); }
    void SetWalkWayDirection(const Vector3&) override {}
    Vector3 WalkDirection() const override { return Vector3(0.0f); }
    void SetTargetYaw(float) override {}
    void LookRotation(float) override {}
    void Throw() override {}
};
}  // namespace

// InitDistribution is not run, so both response radii stay 0. No distance is below 0, hence such a
// brain notices neither balls nor players.
AI::AI() : body_(std::make_unique<AbsentBody>()) {}

// Defined here rather than in the header because the unique_ptr can delete a BrainBody only where
// that type is complete.
AI::~AI() = default;

void AI::InitDistribution() {
    // The manager walks the chain and logs its first missing link; the tier's row itself is
    // kept as the brain's record of where its rows came from.
    // A bot of a match keeps them in its rows of the match's setup: read here once, or taken as
    // they were handed.
    const AIBody* bot = role ? role->human.Get() : nullptr;
    // Stays null for a brain without a bot; its rows are then looked up afresh and stored nowhere.
    BotRows* kept = bot ? bot->rows.get() : nullptr;
    if (kept && kept->behaviourRead) {
        distribution = kept->distribution;
    } else if (const MadelLevelItem* level = LoadPlayerLevelXML::GetMadelLevelItem()) {
        distribution = NPCDistributionLoader::GetNPCDistributionInfo(level->type);
    }
    // One flag covers both the distribution and the behaviour rows. A second brain made on the
    // same BotRows therefore gets equal figures without asking the manager again.
    const NPCBehaviour rows = kept && kept->behaviourRead ? kept->behaviour
                                                          : NPCDistributionManager::GetInstance(draws.Draws()).GetBehaviour(aiIndex);
    // Stored before the early return below, so a lookup that found no action row is remembered too
    // and not repeated.
    if (kept && !kept->behaviourRead) {
        kept->distribution = distribution;
        kept->behaviour = rows;
        kept->behaviourRead = true;
    }
    m_Action = rows.action;
    // The action row is the gate for the others: without it the attack, throw, dodge and turret
    // rows are not taken over, even if present, and every figure keeps its default.
    if (!m_Action) return;
    m_Attack = rows.attack;
    m_Throw = rows.throwRow;
    // Columns ending in 1 are the band against players, those ending in 2 the band against the
    // cannon.
    if (m_Throw) {
        playerNearDistance = m_Throw->neardistance1;
        playerFarDistance = m_Throw->fardistance1;
        playerAngel = m_Throw->angel1;
        turretNearDistance = m_Throw->neardistance2;
        turretFarDistance = m_Throw->fardistance2;
        turretAngel = m_Throw->angel2;
    }
    m_Dodge = rows.dodge;
    // Without this row the radii stay 0, so the perception calls report nothing and ShowRings
    // hides the rings.
    if (m_Dodge) {
        ballResponse = m_Dodge->response1;
        playerResponse = m_Dodge->response2;
        pitfallResponse = m_Dodge->response3;
        ballProbability = m_Dodge->probability1;
        playerProbability = m_Dodge->probability2;
        pitfallProbability = m_Dodge->probability3;
    }
    m_Turret = rows.turret;
}

// Draws from the stream even when the probability is 0, so adding or skipping a roll shifts what
// later draws return. The comparison is strict: a probability of 0 cannot pass.
bool AI::Roll(float probability) { return draws.Draws().Value() < probability; }

bool AI::PassesGate() const {
    if (body_->IsTowerCopy()) return false;
    const GameController* game = match.game.Get();
    if (!game) return false;
    if (!RoundInPlay(game->gameState())) return false;
    const GameConstants::RoleState state = body_->State();
    return state == GameConstants::RoleState::Idle || state == GameConstants::RoleState::Walk;
}

// --- geometry -----------------------------------------------------------------------------

Vector3 AI::Direction(const Vector3& a, const Vector3& b) { return engine::Math3::Normalized(b - a); }

// x comes first in atan2, which measures from +z toward +x: (1, 0, 0) gives 90, and (-1, 0, 0)
// gives -90, then 270.
float AI::Yaw(const Vector3& d) {
    if (d.x * d.x + d.z * d.z < 1e-20f) return 0.0f;
    float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
    if (yaw < 0.0f) yaw += 360.0f;
    // A tiny negative angle such as -0.000001 plus 360 rounds to exactly 360 in a float; it
    // becomes 0 here to keep the result below 360.
    return yaw >= 360.0f ? 0.0f : yaw;
}

bool AI::IsZero(const Vector3& v) { return engine::Math3::Equal(v, Vector3(0.0f)); }

float AI::AngleBetween(const Vector3& a, const Vector3& b) {
    if (IsZero(a) || IsZero(b)) return 0.0f;
    return engine::Math3::Angle(a, b);
}

Vector3 AI::MyPosition() const { return body_->Position(); }

bool AI::IsMe(const engine::Object* root) const { return root && root == body_->RoleObject(); }

// The height is dropped without stretching the rest, so a d of (0.6, 0.8, 0) walks with (0.6, 0,
// 0), shorter than a unit. A zero d writes a zero walk direction and a yaw of 0.
void AI::SteerAlong(const Vector3& d) {
    body_->SetWalkWayDirection(Vector3(d.x, 0.0f, d.z));
    body_->SetTargetYaw(Yaw(d));
}

// The yaw follows the answer of the stuck check, so a character stepping aside also faces
// sideways.
void AI::SteerToward(const Vector3& p) {
    const Vector3 me = MyPosition();
    SteerAlong(AroundWhatStops(me, p, Direction(me, p)));
}

// Works as a small state machine over headway_: walking straight while stalled adds up, then
// stepping aside until detourLeft runs out, then straight again with a fresh count.
Vector3 AI::AroundWhatStops(const Vector3& me, const Vector3& goal, const Vector3& direct) {
    Headway& h = headway_;
    const auto flat = [](const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); };
    // A quarter turn over the ground: direct (0, 0, 1) with side +1 gives (-1, 0, 0). It uses the
    // side of the step already under way.
    const Vector3 across = h.detourSide * Vector3(-direct.z, 0.0f, direct.x);
    const int64_t frame = engine::Time::frameCount();
    // A second steering in one frame gets the frame's answer and counts no time.
    if (frame == h.frame) return h.detourLeft > 0.0f ? across : direct;
    // h.frame starts at -2, so the first call counts as broken off even on frame 0.
    const bool steady = frame == h.frame + 1;
    h.frame = frame;
    if (!steady || flat(me, goal) < kGoalReach) {
        // A walk that was broken off (the character was down, fled, aimed) or that has arrived
        // starts its count afresh.
        h.from = me;
        h.stalled = 0.0f;
        h.detourLeft = 0.0f;
        // Arriving keeps the number of detours; only a pause in the steering clears it here.
        if (!steady) h.detours = 0;
        return direct;
    }
    const float dt = engine::Time::deltaTime();
    if (h.detourLeft > 0.0f) {
        h.detourLeft -= dt;
        if (h.detourLeft > 0.0f) return across;
        // Measuring restarts where the step aside ended. Otherwise the sideways ground would count
        // as headway below and clear detours, and later steps aside would never grow longer.
        h.from = me;
        h.stalled = 0.0f;
        return direct;
    }
    // The straight distance from h.from counts, not the path walked, so jittering on the spot is
    // no headway. Slower than about 0.25 m/s (0.5 m in 2 s) reads as stuck.
    if (flat(me, h.from) >= kHeadway) {
        h.from = me;
        h.stalled = 0.0f;
        h.detours = 0;
        return direct;
    }
    h.stalled += dt;
    if (h.stalled < kStuckSeconds) return direct;
    // Held back: step aside across the way, the other side from the last time, and longer each
    // time while nothing else frees the way.
    h.stalled = 0.0f;
    // Successive steps aside last 1.5 s, 3 s and 4.5 s, then stay at 4.5 s.
    h.detours = std::min(h.detours + 1, kMaxDetourSteps);
    h.detourSide = -h.detourSide;
    h.detourLeft = kDetourSeconds * static_cast<float>(h.detours);
    engine::Log::Debug("AI", "no headway toward the goal for " + std::to_string(kStuckSeconds) + " s; stepping aside");
    // Worked out again because `across` was made before the side was flipped.
    return h.detourSide * Vector3(-direct.z, 0.0f, direct.x);
}

// Bypasses the stuck check and leaves h.frame alone, so a flight of a frame or more makes the next
// SteerToward start its count afresh.
void AI::SteerAwayFrom(const Vector3& p) { SteerAlong(Direction(p, MyPosition())); }

// --- other characters -------------------------------------------------------------------------

AI::Character AI::Resolve(engine::Object* root) {
    Character c;
    if (!root) return c;
    c.root = root;
    c.info = root->GetComponent<PlayerInfo>();
    // A root with neither role keeps a null body and a playerPos at the origin.
    if (const AIRole* bot = root->GetComponent<AIRole>()) {
        c.body = bot->human.Get();
        c.playerPos = bot->playerPos;
    } else if (const Role* player = root->GetComponent<Role>()) {
        c.body = player->human.Get();
        c.playerPos = player->playerPos;
    }
    return c;
}

// --- perception -------------------------------------------------------------------------------

bool AI::IsInResponseForBall(const engine::Object* ball) const {
    if (!ball) return false;
    // The distance includes height, and a ball exactly on the radius is not noticed.
    if (engine::Math3::Distance(MyPosition(), ball->transform().position()) >= ballResponse) return false;
    // A ball without a thrower counts as somebody else's.
    const BallInfo* info = ball->GetComponent<BallInfo>();
    const engine::Object* owner = info ? info->belongTo.Get() : nullptr;
    return !IsMe(owner);
}

engine::Object* AI::CheckBall() {
    const CatchManager* catches = match.catches.Get();
    if (!catches) return nullptr;
    // The first match in list order wins, not the nearest ball.
    for (const engine::Handle<engine::Object>& entry : catches->throwCatchList)
        if (engine::Object* ball = entry.Get(); ball && IsInResponseForBall(ball)) return ball;
    return nullptr;
}

// With a playerResponse of 5 and others at 2 and 4 m, the one at 4 is returned; add one at 7 and
// the answer is nullptr. ps is filled in both cases and includes this character.
engine::Object* AI::CheckPlayers() {
    ps.clear();
    const GameController* game = match.game.Get();
    if (!game) return nullptr;
    const Vector3 me = MyPosition();
    order_.clear();
    for (const engine::Handle<engine::Object>& h : game->allPlayerList) {
        engine::Object* root = h.Get();
        if (!root) continue;
        order_.push_back({root, engine::Math3::Distance(me, Resolve(root).playerPos), IsMe(root), order_.size()});
    }
    // Equal distances keep this character first, then the list's order.
    std::sort(order_.begin(), order_.end(), [](const PlayerDistance& a, const PlayerDistance& b) {
        // std::sort is not stable, so the index is needed to give equal entries a fixed order.
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.self != b.self) return a.self;
        return a.index < b.index;
    });
    for (const PlayerDistance& e : order_) ps.emplace_back(e.root);
    // The farthest player answers for all: somebody is reported only when every player lies
    // inside the radius. A character alone in the arena is last in its own list and is never
    // its own concern.
    if (order_.empty()) return nullptr;
    const PlayerDistance& farthest = order_.back();
    if (farthest.self || farthest.distance >= playerResponse) return nullptr;
    return farthest.root;
}

// Measures to where the body is now, while CheckPlayers uses playerPos, so the two can disagree
// about a moving player. A null player resolves to no body and answers false. The const_cast only
// satisfies Resolve, which writes nothing to the root.
bool AI::IsInResponseForPlayer(const engine::Object* player) const {
    const Character c = Resolve(const_cast<engine::Object*>(player));
    if (!c.body) return false;
    return engine::Math3::Distance(MyPosition(), c.body->transform().position()) < playerResponse;
}

// --- rings ------------------------------------------------------------------------------------

void AI::HideRings() {
    RagdollBody* b = body_->Body();
    if (!b) return;
    for (engine::Object* ring : {b->ring1.Get(), b->ring2.Get()})
        if (ring && ring->activeSelf()) ring->SetActive(false);
}

void AI::ShowRings() {
    if (!m_Dodge) {
        HideRings();
        return;
    }
    RagdollBody* b = body_->Body();
    if (!b) return;
    // A radius of 5 gives a scale of 1, a radius of 10 a scale of 2. State and scale are written
    // only when they differ, so repeated calls with unchanged radii cost little.
    const auto show = [](engine::Object* ring, float radius) {
        if (!ring) return;
        if (!ring->activeSelf()) ring->SetActive(true);
        const Vector3 scale(0.2f * radius);
        if (ring->transform().localScale() != scale) ring->transform().SetLocalScale(scale);
    };
    show(b->ring1.Get(), ballResponse);
    show(b->ring2.Get(), playerResponse);
}

}  // namespace tumble
