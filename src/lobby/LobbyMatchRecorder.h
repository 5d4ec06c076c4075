#pragma once
#include "match/MatchRecorder.h"

namespace tumble {

/// The lobby's records of a match: the lifetime statistics, the place strings, the mode
/// counters and the preferences the lobby reads back (the next map, the modes played).
class LobbyMatchRecorder final : public MatchRecorder {
public:
    void RecordEnd(const MatchResult& result) override;

    // The steps of RecordEnd, in its order.
    /// The player's place goes to the place statistics and the next match's map is rotated.
    static void SaveRank(const MatchResult& result);
    /// The mode's game count, for the modes that keep one.
    static void SaveGameModeCount(int mode);
    /// The champion and top-three counters of a place (1 to 5).
    static void SavePlaceCounts(int place);
    /// The lobby notes the mode as played to its end ("PlayerGame1".."PlayerGame4").
    static void SaveModeFinished(int mode);
};

}  // namespace tumble
