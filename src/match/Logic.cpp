#include "match/Logic.h"

#include "characters/Body.h"

namespace tumble {

void Logic::resetPlayer() {
    for (const auto& handle : Body::all)
        if (Body* body = handle.Get()) {
            body->SpawnAt(birthPoint);
            return;
        }
}

void Logic::ResetStatics() {
    instance.Reset();
    gameState = GameConstants::GameState::Startup;
    birthPoint = engine::Vector3(0.0f);
}

}  // namespace tumble
