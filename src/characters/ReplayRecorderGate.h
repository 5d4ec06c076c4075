#pragma once

#include "core/MyReplayRecorder.h"

namespace tumble {

class MatchRound;

/// The match's phase as the replay recorder (core) asks it: the recorder cannot see the character
/// templates copy or the player spawner's phase. The scene builder hands the recorder this gate
/// bound to the round of the match the scene runs.
ReplayGate MatchReplayGate(const MatchRound& round);

}  // namespace tumble
