#include "core/MatchCamera.h"

#include "core/GameData.h"
#include "match/GameController.h"
#include "match/NewPlayerHelpController.h"

namespace tumble {

engine::Camera* FindMatchCamera() {
    if (GameData::IsNewPlayerHelp) {
        NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
        return help ? help->mainCamera.Get() : nullptr;
    }
    GameController* game = GameController::Instance.Get();
    return game ? game->mainCamera.Get() : nullptr;
}

}  // namespace tumble
