#include "match/NewPlayerHelpController.h"

#include "characters/MatchHooks.h"
#include "characters/PlayerInfo.h"
#include "core/ClassStatics.h"
#include "core/MatchCamera.h"

namespace tumble {

engine::Handle<NewPlayerHelpController> NewPlayerHelpController::Instance;
static const ClassStatics::Registrar kStaticsNewPlayerHelpController{"NewPlayerHelpController", [] {
    NewPlayerHelpController::Instance.Reset();
}};
[[maybe_unused]] static const bool kTrainingCamera = [] {
    MatchCameraSources::Get().training = []() -> engine::Camera* {
        const NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
        return help ? help->mainCamera.Get() : nullptr;
    };
    return true;
}();
static const MatchHooks::Installer kHooksNewPlayerHelpController{[](MatchHooks& h) {
    h.trainingThrow = [] {
        if (NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get()) help->MainPlayerThrow();
    };
    h.trainingTakePlayerInfo = [](PlayerInfo& info) {
        if (NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get()) help->playerInfo = &info;
    };
}};

}  // namespace tumble
