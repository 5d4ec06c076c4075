#pragma once
#include <memory>

namespace tumble {

class MatchBots;

/// A new set of the bot roster's answers to one match (match/MatchBots.h): the roster it makes,
/// the bots' input switch, GO, the match end, a magic box, a sticky ball's end. The scene
/// builders make one with every match (and training yard) and hand it to its match controller
/// and bootstrap; it answers for the roster it made and for no other match's.
std::shared_ptr<MatchBots> MakeMatchBots();

}  // namespace tumble
