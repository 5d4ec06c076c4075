#pragma once

#include <string>

#include "core/GameModeItem.h"
#include "engine/Handle.h"

namespace tumble {

/// The selected match mode and the one place match code asks what that mode needs. Every query
/// answers from the mode's GameMode.xml row; a mode without a row answers false or 0.
///
/// One object for the whole run, made on first use and owned inside GameModel.cpp; `selectMode` is copied from the preference
/// "PlayerGameModel" when a match scene starts.
class GameModel : public engine::Ref {
public:
    /// Set once GetInstance has run; match code that runs after the match controller reads it
    /// directly. Empty again after a class-wide reset.
    static engine::Handle<GameModel> instance;
    static GameModel& GetInstance();

    int selectMode = 1;

    const GameModeItem* GetModeItem() const;

    bool IsNeedTower() const;
    bool IsNeedScale() const;
    bool IsNeedGear() const;
    bool IsNeedKill() const;
    bool IsNeedProp() const;
    bool IsNeedSlotMachine() const;
    bool IsAliveWayToWin() const;
    bool IsHitDownWayToWin() const;
    bool IsNeedRewardInScene() const;
    int needCountDown() const;
    int GetModeStrength() const;
    int GetRandomMinGold() const;
    int GetRandomMaxGold() const;
    int IsNeedEndAward() const;

    /// The random choice's number beside the four modes (lobby cards, chooser).
    static constexpr int kRandomMode = 5;
    /// A mode's title (1 to 4, or kRandomMode) in the source language, as the scenes are
    /// authored; the mode table has no name column. Empty for any other number.
    static const char* ModeTitleSource(int mode);
    /// Its text id (0 for any other number).
    static int ModeTitleText(int mode);
    /// The title in the selected language: the lobby's cards and chooser and the match's
    /// introduction all show this one.
    static std::string ModeTitle(int mode);

    static void ResetStatics();

private:
    template <class F>
    int Field(F field) const {
        const GameModeItem* row = GetModeItem();
        return row ? row->*field : 0;
    }
};

}  // namespace tumble
