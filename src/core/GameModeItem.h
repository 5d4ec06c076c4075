#pragma once
#include <string>

namespace tumble {

/// One row of GameMode.xml: what a match mode needs. Filled by LoadGameModeXML.
struct GameModeItem {
    int dieout = 0;
    int type = 0;          ///< mode number 1 to 4
    int rankkill = 0;
    int cannon = 0;        ///< non-zero: the cannon tower stands in the arena
    int gourdscale = 0;    ///< from attribute "groundscale": the outer floor rings fall
    int stageprop = 0;     ///< pick-up items
    int gearprop = 0;      ///< floor traps
    int gametime = 0;      ///< clock start in s; above 0 the clock counts down and ends the match
    int tigerprop = 0;     ///< the slot machine comes before the match
    int gameaward = 0;
    int endaward = 0;      ///< extra gold for the best-gold record at the end
    std::string tip;       ///< start tip; the HUD turns each backslash-n pair into a line break
    int magicbox = 0;      ///< magic boxes per live character
    int Madelid = 0;       ///< medal level from which the lobby unlocks the mode
    int hitMinGold = 0;
    int hitMaxGold = 0;
    int LessStrength = 0;  ///< strength needed to start, and taken at the start
};

}  // namespace tumble
