#include "match/GameController.h"

#include <algorithm>

#include "arena/TowerController.h"
#include "characters/MatchHooks.h"
#include "characters/PlayerInfo.h"
#include "core/ClassStatics.h"
#include "core/MatchCamera.h"
#include "engine/Preferences.h"

namespace tumble {

engine::Handle<GameController> GameController::Instance;
int GameController::playerHandStatus = 1;
int GameController::sceneIndex = 1;
static const ClassStatics::Registrar kStaticsGameController{"GameController", [] {
    GameController::Instance.Reset();
    // Kept across matches on purpose, but not across test cases.
    GameController::playerHandStatus = 1;
    GameController::sceneIndex = 1;
}};
namespace {
// The match's tower, or the stage's when no match controller runs.
const TowerController* MatchTower() {
    const GameController* game = GameController::Instance.Get();
    return game ? game->towerController.Get() : TowerController::instance.Get();
}
}  // namespace

[[maybe_unused]] static const bool kMatchCamera = [] {
    MatchCameraSources::Get().match = []() -> engine::Camera* {
        const GameController* game = GameController::Instance.Get();
        return game ? game->mainCamera.Get() : nullptr;
    };
    return true;
}();
static const MatchHooks::Installer kHooksGameController{[](MatchHooks& h) {
    h.beforeReadyPhase = [] {
        const GameController* game = GameController::Instance.Get();
        return game && game->gameState() == 5;
    };
    h.playerHandStatus = [] { return GameController::playerHandStatus; };
    h.setPlayerHandStatus = [](int status) { GameController::playerHandStatus = status; };
    h.freeTowerOffered = [] {
        const GameController* game = GameController::Instance.Get();
        const TowerController* tower = TowerController::instance.Get();
        return game && game->isHasTower && (!tower || !tower->getHoldPlayer());
    };
    h.removePlayer = [](engine::Object& role) {
        if (GameController* game = GameController::Instance.Get())
            std::erase_if(game->allPlayerList, [&role](const engine::Handle<engine::Object>& o) { return o.Get() == &role; });
    };
    h.gameOver = [](int reason) {
        if (GameController* game = GameController::Instance.Get()) game->GameOver(reason);
    };
    h.mainPlayerThrow = [] {
        if (GameController* game = GameController::Instance.Get()) game->MainPlayerThrow();
    };
    h.useStageProp = [] {
        if (GameController* game = GameController::Instance.Get()) game->UserStageProp();
    };
    h.takePlayerInfo = [](PlayerInfo& info) {
        if (GameController* game = GameController::Instance.Get()) game->playerInfo = &info;
    };
    h.stickyDrag = [] {
        const GameController* game = GameController::Instance.Get();
        return game && game->gameState() == 7;
    };
    h.endStickyDrag = [] {
        if (GameController* game = GameController::Instance.Get()) game->updateGameState(1);
    };
    h.towerHighView = []() -> engine::Object* {
        const TowerController* tower = MatchTower();
        return tower ? tower->HighTowerCamera.Get() : nullptr;
    };
    h.towerHighRotation = []() -> std::optional<engine::Quaternion> {
        const TowerController* tower = MatchTower();
        if (!tower) return std::nullopt;
        return tower->HighTowerCameraRotation;
    };
}};

void GameController::Awake() {
    Instance = this;
    PlayerName = engine::Preferences::GetString("Name");
}

void GameController::Start() {}
void GameController::Update() {}

void GameController::updateGameState(int state) {
    if (gameState_ == 4) return;
    gameState_ = state;
}

void GameController::setMainPlayer(engine::Object& p) {
    player = &p;
    allPlayerList.emplace_back(&p);
}

void GameController::addAIPlayer(engine::Object& p) {
    AIPlayerList.emplace_back(&p);
    allPlayerList.emplace_back(&p);
}

void GameController::SetPlayerName(const std::string&) { PlayerName = engine::Preferences::GetString("Name"); }
void GameController::BeginGames() {}
void GameController::beginReadyTimer() {}
void GameController::startGame() {}
void GameController::closeItemCollider(Body&, bool) {}
void GameController::initCamera() {}
void GameController::isGamePause(bool) {}
void GameController::CameraShowChanged() {}
void GameController::UIShowView() {}
void GameController::closeGameRestPanel() {}
void GameController::SaveGameModeCount() {}
void GameController::StopBodyWalk() {}
void GameController::onCancelConfirm() {}
void GameController::onCancelUnConfirm() {}
void GameController::onReloadConfirm() {}
void GameController::onReloadUnConfirm() {}
void GameController::reloadCurrentScene() {}

void GameController::GameOver(int result) {
    if (gameState_ == 4) return;
    updateGameState(4);
    gameOverReason = result;
}

void GameController::MainPlayerThrow() { ++mainPlayerThrowRequests; }

void GameController::UserStageProp() { ++stagePropRequests; }

}  // namespace tumble
