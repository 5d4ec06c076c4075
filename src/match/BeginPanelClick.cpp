/*
 * Turns one click into the switch from the begin panel to the ready phase: panels first, then the
 * timer, the round state and last the camera. The match controller is required, while a missing
 * canvas, panel controller or camera only skips its own step.
 */
#include "match/BeginPanelClick.h"

#include "characters/PlayerCamera.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "match/GameController.h"
#include "match/UIController.h"

namespace tumble {

void BeginPanelClick::beginClick() {
    GameController* game = GameController::Instance.Get();
    if (!game) {
        engine::Log::Warn("BeginPanelClick", "no match controller; the button does nothing");
        return;
    }
    engine::Object* canvas = game->canvas.Get();
    if (UIController* ui = canvas ? canvas->GetComponent<UIController>() : nullptr) {
        ui->closeBeginPanel();
        ui->openGamePanel();
    }
    game->beginReadyTimer();
    game->updateGameState(RoundState::Ready);
    engine::Object* camera = game->playerCamera.Get();
    if (PlayerCamera* view = camera ? camera->GetComponent<PlayerCamera>() : nullptr) view->updateCameraState(1);
}

}  // namespace tumble
