/*
 * Offers a buff row only when both lists contain the value; an empty list refuses everything.
 */
#include "records/BuffDataInfo.h"

#include <algorithm>

namespace tumble {

bool BuffDataInfo::CanShow(int mode, int level) const {
    return std::find(modes.begin(), modes.end(), mode) != modes.end() &&
           std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace tumble
