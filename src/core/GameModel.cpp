/*
 * Answers what a match mode needs by looking up its row in the mode table, and gives each mode its
 * title. The yes/no and number queries all run through Field and GetModeItem, so nothing read from
 * a row is kept between calls.
 */
#include "core/GameModel.h"

#include "core/LanguageAutoSet.h"
#include "core/LoadGameModeXML.h"

namespace tumble {

namespace {
const char* const kModeTitles[GameModel::kRandomMode] = {"积分模式", "生存模式", "炮塔模式", "机关模式", "随机模式"};
// Titles use consecutive text ids in mode order: mode 1 is 14502, mode 3 is 14504, the random
// choice 14506.
constexpr int kFirstModeTitleText = 14502;
}  // namespace

// The range check guards the array index, since modes count from 1 and the array from 0.
const char* GameModel::ModeTitleSource(int mode) {
    return mode >= 1 && mode <= kRandomMode ? kModeTitles[mode - 1] : "";
}

int GameModel::ModeTitleText(int mode) { return mode >= 1 && mode <= kRandomMode ? kFirstModeTitleText + mode - 1 : 0; }

// Checking the range here keeps id 0 from reaching GetLang.
std::string GameModel::ModeTitle(int mode) {
    return mode >= 1 && mode <= kRandomMode ? LanguageAutoSet::GetLang(ModeTitleText(mode), ModeTitleSource(mode))
                                            : std::string();
}

const GameModeItem* GameModel::GetModeItem() const { return LoadGameModeXML::GetGameModeItem(mode_); }

// A flag counts as set for any non-zero value, negative ones included.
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

}  // namespace tumble
