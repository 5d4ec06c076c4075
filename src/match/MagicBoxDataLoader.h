#pragma once
#include <map>
#include <vector>

#include "match/BallProbability.h"

namespace tumble {

/// One row of the magic-box table: the chance that a box hands out a special ball, and per
/// stage number the weighted special balls.
struct MagicBoxDataInfo {
    int id = 0;
    float magicboxprobability = 0.0f;  ///< 0 to 1
    std::map<int, std::vector<BallProbability>> probabilityMap;
};

/// The magic-box table (MagicBox.xml). Its reader comes with the arena's pick-ups; until a row
/// is read every box hands out plain balls. Class-wide so it outlives the scene that read it.
class MagicBoxDataLoader {
public:
    /// The row the boxes of a match use.
    static constexpr int kMatchRow = 80001;

    static std::map<int, MagicBoxDataInfo> cacheMap;

    /// The row with that id; null when the table has none.
    static const MagicBoxDataInfo* GetMagicBoxDataInfo(int id);
    /// The ball drawn from a weighted list by a number r in [0, 1): the first entry whose share
    /// of the running sum holds r. 0 when none does (the weights add up to less than r).
    static int Draw(const std::vector<BallProbability>& list, float r);
    static void ResetStatics();
};

}  // namespace tumble
