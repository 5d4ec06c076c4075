// The replay recorder (core) cannot see the character templates copy or the player spawner's
// phase; the character layer answers for it. Filled whenever the characters are in the program.
#include "characters/Main.h"
#include "characters/MatchHooks.h"
#include "core/MyReplayRecorder.h"

namespace tumble {
namespace {

ReplayGate AskMatch() {
    if (!Main::instance.Get()) return ReplayGate::NoMatch;
    return MatchHooks::Ask(MatchHooks::Get().roundPlaying) ? ReplayGate::Playing : ReplayGate::NotPlaying;
}

const bool kGateFilled = [] {
    MyReplayRecorder::matchGate = &AskMatch;
    return true;
}();

}  // namespace
}  // namespace tumble
