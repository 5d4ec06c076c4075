#pragma once

namespace tumble {

struct MatchBots;

/// The bot roster's answers to the match (match/MatchBots.h): the roster, the bots' input
/// switch, GO, the match end, a magic box, a sticky ball's end. The scene builders hand it over to
/// every stage with bots. Built on the first call; never changes after.
const MatchBots& AIMatchBots();

}  // namespace tumble
