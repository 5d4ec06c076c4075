#pragma once
#include <vector>

namespace tumble {

struct BuffDataInfo;

/// The rows a draw may give now, with the sums of their weights. The rows are the table's own
/// (not copies) and stay valid until the table is read again.
struct ShowBuffListInfo {
    std::vector<const BuffDataInfo*> list;
    float goldProbabilityTotal = 0.0f;
    float candyProbabilityTotal = 0.0f;
};

}  // namespace tumble
