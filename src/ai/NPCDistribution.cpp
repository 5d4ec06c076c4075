/*
 * Finds line-ups and action ids by position, checking bounds so that a short row gives no result.
 * Group pointers are valid only while the row they came from lives.
 */
#include "ai/NPCDistribution.h"

#include <cstddef>

#include "engine/Random.h"

namespace tumble {

int ActionGroup::GetAction(int index) const {
    if (index < 0 || index >= static_cast<int>(actionList.size())) return 0;
    return actionList[static_cast<std::size_t>(index)];
}

const ActionGroup* NPCDistribution::GetActionGroup(int index) const {
    if (index < 0 || index >= static_cast<int>(groupList.size())) return nullptr;
    return &groupList[static_cast<std::size_t>(index)];
}

const ActionGroup* NPCDistribution::DrawActionGroup(engine::Random& draws) const {
    const int count = static_cast<int>(groupList.size());
    if (count == 0) return nullptr;
    // The upper bound is excluded: 3 groups give index 0, 1 or 2.
    return &groupList[static_cast<std::size_t>(draws.Range(0, count))];
}

}  // namespace tumble
