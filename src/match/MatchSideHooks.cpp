#include "match/MatchSideHooks.h"

#include "arena/ArenaHooks.h"
#include "characters/MatchHooks.h"
#include "core/MatchCamera.h"
#include "match/GameController.h"
#include "match/NewPlayerHelpController.h"

namespace tumble {

const MatchHooks& MatchSideHooks() {
    static const MatchHooks hooks = [] {
        MatchHooks h;
        FillStartGameHooks(h);
        FillLogicHooks(h);
        FillGameControllerHooks(h);
        FillThrowBallFactoryHooks(h);
        FillCubeColliderHooks(h);
        FillUIControllerHooks(h);
        FillNewPlayerHelpControllerHooks(h);
        FillGearTileFillHooks(h);
        FillPlayerScoreControllerHooks(h);
        FillArrowManagerHooks(h);
        FillStagePropControllerHooks(h);
        FillSpringControllerHooks(h);
        h.forMatch = true;
        return h;
    }();
    return hooks;
}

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
