/*
 * Registers the pick-up templates, then makes the item factory under the match and fills its
 * settings with callbacks. These look up the match controller and spawn points when called, not
 * now, so the factory can be built before the cast exists; with no controller they answer zero or
 * an empty list.
 */
#include "scenes/StagePickups.h"

#include <vector>

#include "arena/PickupTemplates.h"
#include "arena/PropFactory.h"
#include "characters/IBody.h"
#include "core/GameModel.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "match/GameController.h"
#include "match/PlayerBornPositionController.h"

namespace tumble {

void BuildStagePickups(engine::Object& match, int mode) {
    RegisterPickupTemplates();
    engine::Object* holder = engine::Object::Create(names::kPropFactoryObject, &match.transform());
    PropFactorySettings& s = holder->AddComponent<PropFactory>()->settings;
    s.modePlacesItems = [mode] { return GameModel(mode).IsNeedProp(); };
    // Counts every entry of the list, while castBodies skips those without an object or body: four
    // entries with one empty handle give 4 here and 3 there.
    s.castSize = [] {
        const GameController* game = GameController::Instance.Get();
        return game ? static_cast<int>(game->allPlayerList.size()) : 0;
    };
    s.castBodies = [] {
        std::vector<IBody*> bodies;
        if (const GameController* game = GameController::Instance.Get())
            for (const auto& role : game->allPlayerList)
                if (engine::Object* r = role.Get())
                    if (IBody* body = r->GetComponentInChildren<IBody>(true)) bodies.push_back(body);
        return bodies;
    };
    s.spawnPoint = [] {
        // Without a spawn controller the point falls back to the world origin.
        BornPositionController* points = BornPositionController::instance.Get();
        return points ? points->getBornPositionInScene() : engine::Vector3(0.0f);
    };
    s.bricks = [] {
        std::vector<engine::Object*> bricks;
        if (const GameController* game = GameController::Instance.Get())
            for (const auto& brick : game->bricks)
                if (engine::Object* b = brick.Get()) bricks.push_back(b);
        return bricks;
    };
}

}  // namespace tumble
