#include "match/GameController.h"

namespace tumble {

void GameController::GameOver(int reason) {
    if (gameState == 4) return;
    gameState = 4;
    gameOverReason = reason;
}

void GameController::MainPlayerThrow() { ++mainPlayerThrowRequests; }

void GameController::UserStageProp() { ++stagePropRequests; }

}  // namespace tumble
