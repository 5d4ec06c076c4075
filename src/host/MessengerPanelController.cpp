/*
 * Handles the host's report of a successful share and hides the reward hints once a share has been
 * recorded. The "TodayShare" preference carries this between the two: a success sets it, and Start
 * reads it.
 */
#include "host/MessengerPanelController.h"

#include "core/ClassStatics.h"
#include "engine/Object.h"
#include "engine/Preferences.h"

namespace tumble {

engine::Handle<MessengerPanelController> MessengerPanelController::Instandce;
static const ClassStatics::Registrar kStaticsMessengerPanelController{"MessengerPanelController",
                                                                       &MessengerPanelController::ResetStatics};

void MessengerPanelController::Awake() { Instandce = this; }

void MessengerPanelController::Start() { SetTextActive(); }

void MessengerPanelController::SetTextActive() {
    if (engine::Preferences::GetInt("TodayShare") > 0) closeShareAwardText();
}

void MessengerPanelController::SetMessengerSharkSuccess(const std::string& str) {
    (void)str;
    // Only the first success arms the reward: it moves the preference from 0 to 1, so the next one
    // takes the other branch and disarms it.
    if (engine::Preferences::GetInt("TodayShare") <= 0) {
        lobby->SetShareRewardArmed(true);
        engine::Preferences::SetInt("TodayShare", 1);
    } else {
        lobby->SetShareRewardArmed(false);
    }
    closeShareAwardText();
}

void MessengerPanelController::closeShareAwardText() {
    for (engine::Object* o : {shareText, shareImage, shareNum})
        if (o) o->SetActive(false);
}

void MessengerPanelController::ResetStatics() { Instandce.Reset(); }

}  // namespace tumble
