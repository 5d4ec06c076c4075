#pragma once
#include <memory>

#include "arena/ArrowManager.h"
#include "arena/StagePropController.h"
#include "arena/TowerController.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/HelpUiController.h"
#include "match/Logic.h"
#include "match/MatchSide.h"
#include "match/NewPlayerHelpController.h"
#include "match/StartGame.h"
#include "match/ThrowBallFactory.h"
#include "match/UIController.h"

namespace testutil {

/// A match side holding the parts a test has made so far, as a scene builder would hand them:
/// each the last one made of its kind. A bootstrap that made no spawner of its own is given the
/// spawner the test set up by hand. Ask for it once the parts the test needs stand.
inline std::shared_ptr<tumble::MatchSide> LiveMatchSide() {
    auto side = std::make_shared<tumble::MatchSide>();
    tumble::MatchParts& p = side->parts;
    p.game = tumble::GameController::Instance;
    p.start = tumble::StartGame::instance;
    p.training = tumble::NewPlayerHelpController::Instance;
    p.trainingHud = tumble::HelpUiController::instance;
    p.hud = tumble::UIController::instance;
    p.ballFactory = tumble::ThrowBallFactory::instance;
    p.catches = tumble::CatchManager::instance;
    p.tower = tumble::TowerController::instance;
    p.arrows = tumble::ArrowManager::instance;
    p.stageProp = tumble::StagePropController::instance;
    if (tumble::StartGame* start = p.start.Get(); start && start->spawner.IsUnset()) start->spawner = tumble::Logic::instance;
    return side;
}

/// The links of LiveMatchSide().
inline tumble::MatchLinks LiveMatchLinks() { return LiveMatchSide()->links(); }

}  // namespace testutil
