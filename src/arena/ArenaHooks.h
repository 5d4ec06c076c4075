#pragma once

namespace tumble {

struct MatchHooks;

// The arena classes' answers to what the bodies ask; the match side puts them into its set
// (match/MatchSideHooks.h).
void FillArrowManagerHooks(MatchHooks& h);
void FillStagePropControllerHooks(MatchHooks& h);
void FillSpringControllerHooks(MatchHooks& h);

}  // namespace tumble
