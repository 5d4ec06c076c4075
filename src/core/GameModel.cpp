#include "core/GameModel.h"

#include <memory>

#include "core/ClassStatics.h"
#include "core/LoadGameModeXML.h"

namespace tumble {

engine::Handle<GameModel> GameModel::instance;
static const ClassStatics::Registrar kStaticsGameModel{"GameModel", &GameModel::ResetStatics};

namespace {
SoleOwner<GameModel> owner;
}  // namespace

GameModel& GameModel::GetInstance() {
    return owner.Get(instance);
}

const GameModeItem* GameModel::GetModeItem() const { return LoadGameModeXML::GetGameModeItem(selectMode); }

bool GameModel::IsNeedTower() const { return Field(&GameModeItem::cannon) != 0; }
bool GameModel::IsNeedScale() const { return Field(&GameModeItem::gourdscale) != 0; }
bool GameModel::IsNeedGear() const { return Field(&GameModeItem::gearprop) != 0; }
bool GameModel::IsNeedKill() const { return Field(&GameModeItem::gearprop) != 0; }
bool GameModel::IsNeedProp() const { return Field(&GameModeItem::stageprop) != 0; }
bool GameModel::IsNeedSlotMachine() const { return Field(&GameModeItem::tigerprop) != 0; }
bool GameModel::IsAliveWayToWin() const { return Field(&GameModeItem::dieout) != 0; }
bool GameModel::IsHitDownWayToWin() const { return Field(&GameModeItem::rankkill) != 0; }
bool GameModel::IsNeedRewardInScene() const { return Field(&GameModeItem::gameaward) != 0; }
int GameModel::needCountDown() const { return Field(&GameModeItem::gametime); }
int GameModel::GetModeStrength() const { return Field(&GameModeItem::LessStrength); }
int GameModel::GetRandomMinGold() const { return Field(&GameModeItem::hitMinGold); }
int GameModel::GetRandomMaxGold() const { return Field(&GameModeItem::hitMaxGold); }
int GameModel::IsNeedEndAward() const { return Field(&GameModeItem::endaward); }

void GameModel::ResetStatics() {
    owner.Reset(instance);
}

}  // namespace tumble
