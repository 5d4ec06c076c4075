#include "match/MatchSideHooks.h"

#include "core/MatchCamera.h"
#include "match/GameController.h"
#include "match/NewPlayerHelpController.h"

namespace tumble {

const MatchCameraSources& MatchSideCameras() {
    static const MatchCameraSources sources = [] {
        MatchCameraSources s;
        s.match = []() -> engine::Camera* {
            const GameController* game = GameController::Instance.Get();
            return game ? game->mainCamera.Get() : nullptr;
        };
        s.training = []() -> engine::Camera* {
            const NewPlayerHelpController* help = NewPlayerHelpController::Instance.Get();
            return help ? help->mainCamera.Get() : nullptr;
        };
        return s;
    }();
    return sources;
}

}  // namespace tumble
