#pragma once
#include <string>
#include <vector>

namespace tumble {

/// One row of the buff table (BuffData.xml). The table keeps its rows for the run; every live
/// buff works on its own Clone(), so counting a buff down never touches the table.
struct BuffDataInfo {
    int buffId = 0;
    std::vector<int> modes;   ///< match modes the row is offered in
    std::vector<int> levels;  ///< medal tiers the row is offered for
    int type = 0;             ///< BuffType, 1 to 18
    float value = 0.0f;       ///< amount or number of uses; live copies count it down
    float value2 = 0.0f;      ///< a ball scale (types 9, 10) or seconds of tower control (18)
    int operation = 0;        ///< 1 add, 2 or 4 multiply (speed: set), 3 read by tower control's end
    int gold = 0;             ///< slot machine price
    int candy = 0;
    float goldprobability = 0.0f;   ///< weight in a gold draw
    float candyprobability = 0.0f;  ///< weight in a candy draw
    int icon = 0;             ///< sprite "buff" + icon
    float time = 0.0f;        ///< s; above 0 the buff is timed, else counted
    std::string des;          ///< the buff panel's description
    int egg = 0;              ///< capsule colour: 1 blue, 2 red, 3 green, 4 gold

    /// Offered in that mode to that medal tier.
    bool CanShow(int mode, int level) const;
    BuffDataInfo Clone() const { return *this; }
    /// Timed rows (positive time) tick down by the frame; the others count uses.
    bool IsTimed() const { return time > 0.0f; }
};

}  // namespace tumble
