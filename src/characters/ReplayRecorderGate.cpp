/*
 * Translates match state for the recorder; without a Main instance the round is not consulted.
 */
#include "characters/ReplayRecorderGate.h"

#include "characters/Main.h"
#include "characters/MatchLinks.h"

namespace tumble {

ReplayGate MatchReplayGate(const MatchRound& round) {
    if (!Main::instance.Get()) return ReplayGate::NoMatch;
    return round.playing() ? ReplayGate::Playing : ReplayGate::NotPlaying;
}

}  // namespace tumble
