#pragma once
#include <memory>

namespace tumble {

class MatchBots;
class MatchSide;

/// A new set of the bot roster's answers to the match of `side` (match/MatchBots.h): the roster
/// it makes, the bots' input switch, GO, the match end, a magic box, a sticky ball's end. The
/// scene builders make one with every match (and training yard), keep it on the side and hand it
/// to the match controller and bootstrap; it answers for the roster it made and for no other
/// match's, and hands that roster the side's match controller and catch manager. The side must
/// outlive it (it owns it).
std::shared_ptr<MatchBots> MakeMatchBots(const MatchSide& side);

}  // namespace tumble
