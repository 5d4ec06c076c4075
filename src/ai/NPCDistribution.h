#pragma once
#include <vector>

namespace engine {
class Random;
}

namespace tumble {

/// One line-up of the four bots: the entry at position i is the NPCAction id of bot i.
struct ActionGroup {
    std::vector<int> actionList;

    /// The id at `index`; 0 (no action) past the end of the list or for a negative index.
    int GetAction(int index) const;
};

/// One row of NPCDistribution.xml: the line-ups a medal tier meets, keyed by `level`; never
/// changed after loading.
struct NPCDistribution {
    int level = 0;  ///< key: a medal tier (MadelLevelItem::type)
    std::vector<ActionGroup> groupList;  ///< in file order

    /// The group at `index`; nullptr for a negative index or one at or past the number of
    /// groups. Points into this row.
    const ActionGroup* GetActionGroup(int index) const;
    /// A group drawn uniformly from `draws`; nullptr (and no draw) without groups.
    const ActionGroup* DrawActionGroup(engine::Random& draws) const;
};

}  // namespace tumble
