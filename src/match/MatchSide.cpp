#include "match/MatchSide.h"

#include <vector>

#include "arena/ArrowManager.h"
#include "arena/SpringController.h"
#include "arena/StagePropController.h"
#include "arena/TowerController.h"
#include "characters/PlayerInfo.h"
#include "engine/Object.h"
#include "match/GameController.h"

namespace tumble {

namespace {

// The match's tower, or the stage's when no match controller runs.
const TowerController* MatchTower() {
    const GameController* game = GameController::Instance.Get();
    return game ? game->towerController.Get() : TowerController::instance.Get();
}

}  // namespace

const MatchLinks& MatchSideLinks() {
    static MatchSide side;
    static const MatchLinks links(side, side, side, side);
    return links;
}

// The match controller's answers.

bool MatchSide::beforeReadyPhase() const {
    const GameController* game = GameController::Instance.Get();
    return game && game->gameState() == RoundState::BeforeReady;
}

int MatchSide::playerHandStatus() const { return GameController::playerHandStatus; }
void MatchSide::setPlayerHandStatus(int status) { GameController::playerHandStatus = status; }

bool MatchSide::freeTowerOffered() const {
    const GameController* game = GameController::Instance.Get();
    const TowerController* tower = TowerController::instance.Get();
    return game && game->isHasTower && (!tower || !tower->getHoldPlayer());
}

void MatchSide::removePlayer(engine::Object& role) {
    if (GameController* game = GameController::Instance.Get())
        std::erase_if(game->allPlayerList, [&role](const engine::Handle<engine::Object>& o) { return o.Get() == &role; });
}

void MatchSide::gameOver(int reason) {
    if (GameController* game = GameController::Instance.Get()) game->GameOver(reason);
}

bool MatchSide::matchOver() const {
    const GameController* game = GameController::Instance.Get();
    return game && game->gameState() == RoundState::GameOver;
}

void MatchSide::mainPlayerThrow() {
    if (GameController* game = GameController::Instance.Get()) game->MainPlayerThrow();
}

void MatchSide::useStageProp() {
    if (GameController* game = GameController::Instance.Get()) game->UserStageProp();
}

void MatchSide::takePlayerInfo(PlayerInfo& info) {
    if (GameController* game = GameController::Instance.Get()) game->playerInfo = &info;
}

RoundPlayerDataInfo* MatchSide::roundRecord() {
    GameController* game = GameController::Instance.Get();
    return game && game->gameState() != RoundState::GameOver ? &game->roundPlayerDataInfo : nullptr;
}

bool MatchSide::stickyDrag() const {
    const GameController* game = GameController::Instance.Get();
    return game && game->gameState() == RoundState::StickyDrag;
}

void MatchSide::endStickyDrag() {
    if (GameController* game = GameController::Instance.Get()) game->updateGameState(RoundState::Playing);
}

engine::Object* MatchSide::towerHighView() const {
    const TowerController* tower = MatchTower();
    return tower ? tower->HighTowerCamera.Get() : nullptr;
}

// The arena's answers.

void MatchSide::towerArrow(TowerArrowSignal signal) {
    ArrowManager* arrows = ArrowManager::instance.Get();
    if (!arrows) return;
    switch (signal) {
        case TowerArrowSignal::Blink: arrows->BlinkTowerArrow(); break;
        case TowerArrowSignal::StopBlink: arrows->StopBlinkTowerArrow(); break;
        case TowerArrowSignal::Resume: arrows->StartUpdate(); break;
        case TowerArrowSignal::Pause: arrows->StopUpdate(); break;
    }
}

bool MatchSide::stagePropCarried() const {
    const StagePropController* prop = StagePropController::instance.Get();
    return prop && prop->useStageProp;
}

void MatchSide::springBounce(engine::Object& effect) {
    if (auto* spring = effect.GetComponent<SpringController>()) spring->play();
}

}  // namespace tumble
