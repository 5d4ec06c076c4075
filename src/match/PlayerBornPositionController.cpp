/*
 * Chooses where bodies and boxes appear in the arena. Both controllers first move over the map's
 * centre, then pick a random child as the spawn area and ask its RandomPosition for a point.
 * Player positions take the first point drawn, while box positions are drawn again while a bot
 * stands too near. Start has to run before positions are asked for, or areas placed relative to
 * the controller are still where the scene put them.
 */
#include "match/PlayerBornPositionController.h"

#include <limits>
#include <string>

#include "characters/IBody.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/GameController.h"
#include "match/RandomPosition.h"

namespace tumble {

engine::Handle<PlayerBornPositionController> PlayerBornPositionController::instance;
engine::Handle<BornPositionController> BornPositionController::instance;
static const ClassStatics::Registrar kStaticsPlayerBornPositionController{"PlayerBornPositionController", [] {
    PlayerBornPositionController::instance.Reset();
    BornPositionController::instance.Reset();
}};

namespace {

constexpr const char* kTag = "BornPosition";

// Both controllers stand over the arena's centre so that areas placed relative to them follow
// the map; their height is the scene's.
void MoveOverMapCenter(engine::Transform& t) {
    const engine::Object* center = engine::Object::Find(names::kMapCenter);
    // Without a centre mark the controller stays where the scene placed it.
    if (!center) return;
    const engine::Vector3 c = center->transform().position();
    const engine::Vector3 p = t.position();
    t.SetPosition(engine::Vector3(c.x, p.y, c.z));
}

// Returns nullptr when there are no children, and each caller must then fall back to something of
// its own.
engine::Transform* RandomChild(const engine::Component& controller, engine::Random& draws) {
    const engine::Transform& t = controller.transform();
    if (t.childCount() == 0) {
        engine::Log::Error(kTag, "\"" + controller.name() + "\" has no spawn areas; its own place is used");
        return nullptr;
    }
    // Relies on Range leaving out its upper bound: with 3 children the index must be 0, 1 or 2.
    return t.GetChild(draws.Range(0, t.childCount()));
}

RandomPosition* AreaOf(engine::Transform& child) {
    auto* area = child.object().GetComponent<RandomPosition>();
    if (!area) engine::Log::Error(kTag, "spawn area \"" + child.object().name() + "\" has no RandomPosition");
    return area;
}

// An unset or destroyed mark gives the origin, which a caller cannot tell from a mark that really
// stands there.
engine::Vector3 CenterOf(const engine::Handle<engine::Object>& o) {
    const engine::Object* obj = o.Get();
    return obj ? obj->transform().position() : engine::Vector3(0.0f);
}

}  // namespace

void PlayerBornPositionController::Start() {
    MoveOverMapCenter(transform());
    // The mark is looked up in training alone; without it GetMapcenter1 answers the origin.
    if (GameData::IsNewPlayerHelp) mapcenter1 = engine::Object::Find(names::kMapCenter1);
}

engine::Vector3 PlayerBornPositionController::getPlayerBornPositionInScene() {
    engine::Transform* child = RandomChild(*this, draws.Draws());
    if (!child) return transform().position();
    RandomPosition* area = AreaOf(*child);
    return area ? area->createPosition(1.0f, 1.0f) : child->position();
}

engine::Vector3 PlayerBornPositionController::GetMapcenter1() const { return CenterOf(mapcenter1); }

// Resizes one randomly picked area, not all of them. The pick takes a draw from the same source as
// the spawn positions, so an added or removed call shifts the positions drawn after it.
void PlayerBornPositionController::setBornPlaneScale() {
    if (engine::Transform* child = RandomChild(*this, draws.Draws())) {
        const float s = GameData::IsNewPlayerHelp ? 0.08f : 0.05f;
        child->SetLocalScale(engine::Vector3(s, 1.0f, s));
    }
    if (mode == GameConstants::CameraMode::BeginGame) allPlayerFirstBorn = false;
}

// The distance includes height: a point 3 aside and 4 above is exactly 5 away and still counts as
// inside.
bool PlayerBornPositionController::checkIsOutCenter(const engine::Vector3& point) const {
    return engine::Math3::Distance(point, transform().position()) > 5.0f;
}

void BornPositionController::Start() {
    MoveOverMapCenter(transform());
    if (GameData::IsNewPlayerHelp) mapcenter1 = engine::Object::Find(names::kMapCenter2);
}

engine::Vector3 BornPositionController::GetMapcenter1() const { return CenterOf(mapcenter1); }

// Infinity means no match or no active bot, so a check against any finite minimum distance passes.
float BornPositionController::NearestBotDistance(const engine::Vector3& point) const {
    float nearest = std::numeric_limits<float>::infinity();
    const GameController* game = GameController::Instance.Get();
    if (!game) return nearest;
    for (const auto& handle : game->AIPlayerList) {
        const engine::Object* bot = handle.Get();
        if (!bot || !bot->activeInHierarchy()) continue;
        // The bot's body moves away from its root; the root stands in for a bot without one.
        const IBody* body = bot->GetComponentInChildren<IBody>();
        const engine::Vector3 at = body ? body->transform().position() : bot->transform().position();
        nearest = std::min(nearest, engine::Math3::Distance(at, point));
    }
    return nearest;
}

bool BornPositionController::CheckPlayerPos(const engine::Vector3& point) const {
    return NearestBotDistance(point) >= settings.minBotDistance;
}

// Points exactly 1.5 apart are accepted, and an empty posList accepts every point.
bool BornPositionController::checkNewPos(const engine::Vector3& point) const {
    for (const engine::Vector3& p : posList)
        if (engine::Math3::Distance(p, point) < 1.5f) return false;
    return true;
}

// Draws until a point is far enough from the bots, and otherwise settles for the farthest one
// seen. With a minimum of 3 and three draws at distances 1, 2.5 and 0.5, the second point is
// returned.
engine::Vector3 BornPositionController::getBornPositionInScene() {
    engine::Vector3 best = transform().position();
    // Below any real distance, so the first rejected point already replaces the controller's own
    // place as the best.
    float bestDistance = -1.0f;
    // At least one draw is made even when maxDraws is zero or negative.
    for (int draw = 0; draw < std::max(1, settings.maxDraws); ++draw) {
        engine::Transform* child = RandomChild(*this, draws.Draws());
        if (!child) return best;
        RandomPosition* area = AreaOf(*child);
        const engine::Vector3 point = area ? area->createPosition() : child->position();
        const float distance = NearestBotDistance(point);
        if (distance >= settings.minBotDistance) return point;
        if (distance > bestDistance) {
            best = point;
            bestDistance = distance;
        }
    }
    engine::Log::Warn(kTag, "every drawn box point was near a bot; the farthest of " +
                                std::to_string(settings.maxDraws) + " is used");
    return best;
}

}  // namespace tumble
