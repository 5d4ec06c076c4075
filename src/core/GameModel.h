#pragma once

#include <string>

#include "core/GameModeItem.h"

namespace tumble {

/// One match mode and the one place match code asks what that mode needs. Every query answers
/// from the mode's GameMode.xml row as the table stands when it is asked; a mode without a row
/// answers false or 0.
///
/// A plain value of the mode it is made for. No mode is kept for the run: a match's mode stands
/// in its context (`MatchContext::mode()`, from the lobby's setup), and whatever asks what the
/// mode needs is handed that mode, or the context, as it is made.
class GameModel {
public:
    explicit GameModel(int mode = 1) : mode_(mode) {}

    int mode() const { return mode_; }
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

private:
    template <class F>
    int Field(F field) const {
        const GameModeItem* row = GetModeItem();
        return row ? row->*field : 0;
    }

    int mode_ = 1;
};

}  // namespace tumble
