#include "host/MessengerPanelController.h"

#include "core/ClassStatics.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "host/HostHooks.h"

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
    const auto& arm = HostHooks::Get().setShareRewardArmed;
    if (engine::Preferences::GetInt("TodayShare") <= 0) {
        if (arm) arm(true);
        engine::Preferences::SetInt("TodayShare", 1);
    } else if (arm) {
        arm(false);
    }
    closeShareAwardText();
}

void MessengerPanelController::closeShareAwardText() {
    for (engine::Object* o : {shareText, shareImage, shareNum})
        if (o) o->SetActive(false);
}

void MessengerPanelController::ResetStatics() { Instandce.Reset(); }

}  // namespace tumble
