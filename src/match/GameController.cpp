#include "match/GameController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<GameController> GameController::Instance;
int GameController::playerHandStatus = 1;
static const ClassStatics::Registrar kStaticsGameController{"GameController", [] {
    GameController::Instance.Reset();
    // Kept across matches on purpose, but not across test cases.
    GameController::playerHandStatus = 1;
}};

void GameController::GameOver(int reason) {
    if (gameState == 4) return;
    gameState = 4;
    gameOverReason = reason;
}

void GameController::MainPlayerThrow() { ++mainPlayerThrowRequests; }

void GameController::UserStageProp() { ++stagePropRequests; }

}  // namespace tumble
