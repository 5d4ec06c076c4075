#include "characters/ReplayRecorderGate.h"

#include "characters/Main.h"
#include "characters/MatchHooks.h"

namespace tumble {

ReplayGate MatchReplayGate() {
    if (!Main::instance.Get()) return ReplayGate::NoMatch;
    return MatchHooks::Ask(MatchHooks::Get().roundPlaying) ? ReplayGate::Playing : ReplayGate::NotPlaying;
}

}  // namespace tumble
