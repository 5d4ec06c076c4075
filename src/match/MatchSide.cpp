/*
 * Answers the match's and the arena's questions by forwarding them to the objects whose handles
 * sit in `parts`. Each call fetches its handle afresh, so an object that is absent yields null,
 * false or no action instead of a failure. The hand status is the exception: it lives in a static
 * of GameController and needs no running controller.
 */
#include "match/MatchSide.h"

#include <vector>

#include "arena/ArrowManager.h"
#include "arena/SpringController.h"
#include "arena/StagePropController.h"
#include "arena/TowerController.h"
#include "characters/FootContactReceiver.h"
#include "characters/PlayerInfo.h"
#include "engine/Object.h"
#include "match/GameController.h"
#include "match/NewPlayerHelpController.h"

namespace tumble {

namespace {

// The match's tower, or the stage's when no match controller runs.
const TowerController* MatchTower(const MatchParts& parts) {
    // A running controller decides alone: if its own tower handle is empty the answer is null,
    // with no fallback to the stage's tower.
    const GameController* game = parts.game.Get();
    return game ? game->towerController.Get() : parts.tower.Get();
}

}  // namespace

// The same object fills four roles, and the shared pointer goes along with them. shared_from_this
// needs this object to be owned by a shared_ptr already, otherwise it throws.
MatchLinks MatchSide::links() { return MatchLinks(*this, *this, *this, *this, shared_from_this()); }

engine::Camera* MatchSide::MatchCamera() const {
    const GameController* game = parts.game.Get();
    return game ? game->mainCamera.Get() : nullptr;
}

engine::Camera* MatchSide::TrainingCamera() const {
    const NewPlayerHelpController* help = parts.training.Get();
    return help ? help->mainCamera.Get() : nullptr;
}

// The match controller's answers.

bool MatchSide::beforeReadyPhase() const {
    // Without a controller this is false, and so is matchOver: a false from one does not imply the
    // other.
    const GameController* game = parts.game.Get();
    return game && game->gameState() == RoundState::BeforeReady;
}

int MatchSide::playerHandStatus() const { return GameController::playerHandStatus; }
void MatchSide::setPlayerHandStatus(int status) { GameController::playerHandStatus = status; }

bool MatchSide::freeTowerOffered() const {
    const GameController* game = parts.game.Get();
    const TowerController* tower = parts.tower.Get();
    // The controller's flag must be set; a missing tower then counts as unoccupied, so only a
    // tower that holds a player turns the offer down.
    return game && game->isHasTower && (!tower || !tower->getHoldPlayer());
}

void MatchSide::removePlayer(engine::Object& role) {
    // Compares addresses, so every entry for this role goes, while handles that no longer resolve
    // stay in the list.
    if (GameController* game = parts.game.Get())
        std::erase_if(game->allPlayerList, [&role](const engine::Handle<engine::Object>& o) { return o.Get() == &role; });
}

void MatchSide::gameOver(int reason) {
    if (GameController* game = parts.game.Get()) game->GameOver(reason);
}

bool MatchSide::matchOver() const {
    const GameController* game = parts.game.Get();
    return game && game->gameState() == RoundState::GameOver;
}

void MatchSide::mainPlayerThrow() {
    if (GameController* game = parts.game.Get()) game->MainPlayerThrow();
}

void MatchSide::useStageProp() {
    if (GameController* game = parts.game.Get()) game->UserStageProp();
}

void MatchSide::takePlayerInfo(PlayerInfo& info) {
    if (GameController* game = parts.game.Get()) game->playerInfo = &info;
}

RoundPlayerDataInfo* MatchSide::roundRecord() {
    GameController* game = parts.game.Get();
    // Null once the match is over, so callers that count through this pointer cannot change the
    // finished round's counters. The pointer leads into the controller itself and is valid only as
    // long as it lives.
    return game && game->gameState() != RoundState::GameOver ? &game->roundPlayerDataInfo : nullptr;
}

bool MatchSide::stickyDrag() const {
    const GameController* game = parts.game.Get();
    return game && game->gameState() == RoundState::StickyDrag;
}

void MatchSide::endStickyDrag() {
    if (GameController* game = parts.game.Get()) game->updateGameState(RoundState::Playing);
}

engine::Object* MatchSide::towerHighView() const {
    const TowerController* tower = MatchTower(parts);
    return tower ? tower->HighTowerCamera.Get() : nullptr;
}

// The arena's answers.

void MatchSide::towerArrow(TowerArrowSignal signal) {
    ArrowManager* arrows = parts.arrows.Get();
    // A signal sent while no arrow manager exists is dropped, not kept for later.
    if (!arrows) return;
    switch (signal) {
        case TowerArrowSignal::Blink: arrows->BlinkTowerArrow(); break;
        case TowerArrowSignal::StopBlink: arrows->StopBlinkTowerArrow(); break;
        case TowerArrowSignal::Resume: arrows->StartUpdate(); break;
        case TowerArrowSignal::Pause: arrows->StopUpdate(); break;
    }
}

bool MatchSide::stagePropCarried() const {
    const StagePropController* prop = parts.stageProp.Get();
    return prop && prop->useStageProp;
}

void MatchSide::springBounce(engine::Object& effect) {
    // An effect object without a spring is passed over quietly.
    if (auto* spring = effect.GetComponent<SpringController>()) spring->play();
}

void MatchSide::footContact(const engine::Collision& contact, IBody* player, IBody* bot) {
    if (FootContactReceiver* trap = parts.footTrap.Get()) trap->OnMyCollisionStay(contact, player, bot);
}

}  // namespace tumble
