#include "ai/NPCDistribution.h"
#include "match/MatchContext.h"

#include <cstddef>

#include "engine/Random.h"

namespace tumble {

int ActionGroup::GetAction(int index) const {
    if (index < 0 || index >= static_cast<int>(actionList.size())) return 0;
    return actionList[static_cast<std::size_t>(index)];
}

const ActionGroup* NPCDistribution::GetActionGroup(int index) const {
    const int count = static_cast<int>(groupList.size());
    if (index == -1) {
        if (count == 0) return nullptr;
        return &groupList[static_cast<std::size_t>(MatchRandom().Range(0, count))];
    }
    if (index < 0 || index >= count) return nullptr;
    return &groupList[static_cast<std::size_t>(index)];
}

}  // namespace tumble
