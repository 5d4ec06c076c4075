#pragma once
#include "ai/AILogic.h"
#include "ai/BotMatch.h"
#include "match/CatchManager.h"
#include "match/GameController.h"

namespace testutil {

/// The match a test has made so far, as a roster hands it to its bots: the last match
/// controller, catch manager and roster made. Ask for it once the parts the test needs stand.
inline tumble::BotMatch LiveBotMatch() {
    return tumble::BotMatch{tumble::GameController::Instance, tumble::CatchManager::instance, tumble::AILogic::Instance};
}

}  // namespace testutil
