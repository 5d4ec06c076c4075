#include "match/MatchSideHooks.h"

#include "arena/ArenaHooks.h"
#include "characters/MatchHooks.h"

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

}  // namespace tumble
