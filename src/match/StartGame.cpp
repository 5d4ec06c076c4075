#include "match/StartGame.h"

#include "characters/MatchHooks.h"
#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<StartGame> StartGame::instance;
bool StartGame::disableInput = false;
static const ClassStatics::Registrar kStaticsStartGame{"StartGame", &StartGame::ResetStatics};
static const MatchHooks::Installer kHooksStartGame{[](MatchHooks& h) {
    h.lifeImagesShown = [] {
        const StartGame* start = StartGame::instance.Get();
        return start && start->isShowLifeImage;
    };
    h.readyIsGo = [] {
        const StartGame* start = StartGame::instance.Get();
        return start && start->readyGamesIsGO;
    };
    // disableInput true means input is allowed.
    h.inputAllowed = [] { return StartGame::disableInput; };
}};

}  // namespace tumble
