#pragma once

namespace tumble {

struct MatchResult;

/// Where a match's result is recorded: the lobby side keeps the lifetime statistics, the places
/// and the preferences the lobby reads back. Owned by the match, implemented by the lobby and
/// handed to the match controller by the scene builder; the match itself writes no records.
class MatchRecorder {
public:
    virtual ~MatchRecorder() = default;
    /// The match ended and its rest panel closes: the time alive, the places, the mode's count
    /// and the round's bests are folded into the records and saved.
    virtual void RecordEnd(const MatchResult& result) = 0;
    /// The rest panel shows the player's place (once per match): the place counters, saved at
    /// once.
    virtual void RecordPlaceShown(int place) = 0;
    /// The result screen opened for `mode`: the lobby notes the mode as played.
    virtual void RecordModeFinished(int mode) = 0;

    /// The stand-in for a stage without a lobby (the sandbox, the fall road, a match built by
    /// hand): records nothing, so the save stays as it was.
    static MatchRecorder& NoLobby();
};

}  // namespace tumble
