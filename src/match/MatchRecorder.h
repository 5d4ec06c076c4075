#pragma once

namespace tumble {

struct MatchResult;

/// Where a match's result is recorded: the lobby side keeps the lifetime statistics, the places
/// and the preferences the lobby reads back. Owned by the match, implemented by the lobby and
/// handed to the match controller by the scene builder. The end of a match reaches the records
/// only through it; during the match the match code still raises the daily mission counters and
/// has the statistics saved as the round starts.
class MatchRecorder {
public:
    virtual ~MatchRecorder() = default;
    /// The match ended and its rest panel closes, once per match: the time alive, the places
    /// and their counters, the mode's count, the mode as played and the round's bests (the
    /// result screen's payout already in them) are folded into the records and saved.
    virtual void RecordEnd(const MatchResult& result) = 0;

    /// The stand-in for a stage without a lobby (the sandbox, the fall road, a match built by
    /// hand): records nothing, so the save stays as it was.
    static MatchRecorder& NoLobby();
};

}  // namespace tumble
