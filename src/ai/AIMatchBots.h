#pragma once

namespace tumble {

class MatchBots;

/// The bot roster's answers to the match (match/MatchBots.h): the roster, the bots' input
/// switch, GO, the match end, a magic box, a sticky ball's end. The scene builders hand it to the
/// match controller and the bootstrap of every stage with bots. One for the program's life.
MatchBots& AIMatchBots();

}  // namespace tumble
