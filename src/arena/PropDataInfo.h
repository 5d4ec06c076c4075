#pragma once
#include <string>

namespace tumble {

/// One row of the pick-up table (PropData.xml).
struct PropDataInfo {
    static constexpr int kHelpful = 1;  ///< actiontype of an item that helps its taker
    static constexpr int kHarmful = 2;

    int type = 0;
    float effecttime = 0.0f;  ///< s the effect lasts
    std::string name;         ///< shown over the taker's head while the effect runs
    float propprobability = 0.0f;  ///< weight in the ordinary roll; the rows add up to 1
    int actiontype = 0;
};

}  // namespace tumble
