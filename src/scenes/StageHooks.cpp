/*
 * Walks the scene's object trees and gives the components found there the match's shared random
 * stream or its mode. The overloads taking a context only unpack it, and the full hand-out starts
 * with the arena's share. Each call covers just what exists at that moment, so it must follow the
 * building of those objects.
 */
#include "scenes/StageHooks.h"

#include "ai/AIStartGame.h"
#include "arena/ArrowManager.h"
#include "arena/EffectRandomPosition.h"
#include "arena/GearPositionController.h"
#include "arena/SceneDownController.h"
#include "arena/TowerAim.h"
#include "arena/TowerGearController.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "match/BallFactory.h"
#include "match/CatchManager.h"
#include "match/MatchContext.h"
#include "match/PlayerBornPositionController.h"
#include "match/RandomPosition.h"
#include "match/StartGame.h"
#include "match/readyStageRandom.h"

namespace tumble {

namespace {

template <class T>
void HandTo(const std::shared_ptr<engine::Random>& stream) {
    // Passing true takes in inactive objects too: the maps not in play and a match root still held
    // back are switched off when this runs.
    for (engine::Object* root : engine::Object::Roots())
        for (T* drawer : root->GetComponentsInChildren<T>(true)) drawer->draws.Hand(stream);
}

}  // namespace

void HandMatchDraws(const MatchContext& context) { HandMatchDraws(context.randomStream()); }

void HandMatchMode(const MatchContext& context) {
    for (engine::Object* root : engine::Object::Roots()) {
        for (ArrowManager* arrows : root->GetComponentsInChildren<ArrowManager>(true)) arrows->mode = context.mode();
        for (BatteryController* battery : root->GetComponentsInChildren<BatteryController>(true)) battery->mode = context.mode();
    }
}

void HandArenaDraws(const std::shared_ptr<engine::Random>& stream) {
    HandTo<SceneDownController>(stream);
    HandTo<GearPositionController>(stream);
    HandTo<TowerGearController>(stream);
    HandTo<BatteryController>(stream);
    HandTo<EffectRandomPosition>(stream);
}

void HandMatchDraws(const std::shared_ptr<engine::Random>& stream) {
    // A stage opened directly has already handed these their stream; handing the same one again
    // leaves both groups drawing from a single sequence.
    HandArenaDraws(stream);
    HandTo<RandomPosition>(stream);
    HandTo<PlayerBornPositionController>(stream);
    HandTo<BornPositionController>(stream);
    HandTo<readyStageRandom>(stream);
    HandTo<BallFactory>(stream);
    HandTo<CatchManager>(stream);
    HandTo<StartGame>(stream);
    HandTo<AIStartGame>(stream);
}

}  // namespace tumble
