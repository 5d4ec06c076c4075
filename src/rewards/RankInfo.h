#pragma once
#include <string>

namespace tumble {

/// One rank-list entry: a rival or the player. A value: copied, never shared.
struct RankInfo {
    std::string name;
    int score = 0;
};

}  // namespace tumble
