/*
 * Opens the input when a character appears, remembers that character's parts, and puts up the
 * ready panel with its count-down on request. Start works on the character carrying the component,
 * BeginPanel on the UI and game singletons.
 */
#include "match/ReadyGameController.h"

#include "characters/AbstractBodyController.h"
#include "characters/IBody.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "match/GameController.h"
#include "match/StartGame.h"
#include "match/UIController.h"

namespace tumble {

engine::Handle<ReadyGameController> ReadyGameController::Instance;
static const ClassStatics::Registrar kStaticsReadyGameController{"ReadyGameController",
                                                                 &ReadyGameController::ResetStatics};

float ReadyGameController::randomRange() {
    return 1.5f + 0.1f * static_cast<float>(draws.Draws().Range(1, 6));
}

void ReadyGameController::Start() {
    readyStagePostion = engine::Object::Find(names::kReadyStagePosition);
    StartGame::disableInput = true;
    bots->AllowInput();
    speed = randomRange();
    // A character without the ball child keeps empty ball and body handles; its controls are still
    // looked up on the character itself.
    if (engine::Transform* t = transform().Find(names::kBallObject)) {
        ball = &t->object();
        body = t->object().GetComponent<IBody>();
    }
    controls = GetComponent<AbstractBodyController>();
}

void ReadyGameController::RemoveTest() {
    // The component running this is in the list too, so it removes itself along with its
    // duplicates.
    for (auto* ready : object().GetComponents<ReadyGameController>()) engine::Object::Destroy(ready);
}

void ReadyGameController::BeginPanel() {
    if (UIController* ui = UIController::instance.Get()) {
        ui->openGamePanel();
        ui->SetPlayerName();
    }
    if (GameController* game = GameController::Instance.Get()) {
        game->beginReadyTimer();
        game->updateGameState(RoundState::Ready);
    }
}

}  // namespace tumble
