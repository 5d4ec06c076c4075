#include "match/Logic.h"

#include "characters/Body.h"
#include "characters/MatchHooks.h"
#include "characters/Role.h"
#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<Logic> Logic::instance;
GameConstants::GameState Logic::gameState = GameConstants::GameState::Startup;
engine::Vector3 Logic::birthPoint{0.0f};
static const ClassStatics::Registrar kStaticsLogic{"Logic", &Logic::ResetStatics};
static const MatchHooks::Installer kHooksLogic{[](MatchHooks& h) {
    h.roundPlaying = [] { return Logic::gameState == GameConstants::GameState::Playing; };
    h.resetPlayer = &Logic::resetPlayer;
    h.handsExtend = &Logic::HandsExtend;
}};

void Logic::resetPlayer() {
    for (const auto& handle : Body::all)
        if (Body* body = handle.Get()) {
            body->SpawnAt(birthPoint);
            return;
        }
}

void Logic::Init(int) {}
void Logic::StartGameLogic() {}
void Logic::AddPlayer(int) {}
void Logic::takeOnHandsProps() {}
void Logic::takeOffHandsProps() {}

void Logic::HandsExtend() {
    for (const auto& handle : Role::all)
        if (Role* role = handle.Get()) role->handsExtend();
}

void Logic::ResetStatics() {
    instance.Reset();
    gameState = GameConstants::GameState::Startup;
    birthPoint = engine::Vector3(0.0f);
}

}  // namespace tumble
