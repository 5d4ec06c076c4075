#include "scenes/StageHooks.h"

#include "ai/AIMatchBots.h"
#include "characters/MatchHooks.h"
#include "core/MatchCamera.h"
#include "match/MatchBots.h"
#include "match/MatchSideHooks.h"

namespace tumble {

void HandMatchHooks() {
    MatchHooks::Use(MatchSideHooks());
    MatchBots::Use(AIMatchBots());
    MatchCameraSources::Use(MatchSideCameras());
}

void HandNoMatchHooks() {
    MatchHooks::Use(MatchHooks::NoMatch());
    MatchBots::Use(MatchBots::NoBots());
    MatchCameraSources::Use(MatchCameraSources::None());
}

}  // namespace tumble
