#pragma once

#include "core/MyReplayRecorder.h"

namespace tumble {

/// The match's phase as the replay recorder (core) asks it: the recorder cannot see the character
/// templates copy or the player spawner's phase. The scene builder hands it to the recorder.
ReplayGate MatchReplayGate();

}  // namespace tumble
