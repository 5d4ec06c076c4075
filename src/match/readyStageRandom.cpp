/*
 * Shuffles the tagged stage points at start by drawing without replacement from a name-sorted
 * list. In training both the sort and the draws are skipped, so the stream does not advance.
 */
#include "match/readyStageRandom.h"

#include <algorithm>
#include <string>

#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"

namespace tumble {

void readyStageRandom::Start() {
    std::vector<engine::Object*> found = engine::Object::FindGameObjectsWithTag(names::kTagReadyStage);
    if (static_cast<int>(found.size()) < kPointCount)
        engine::Log::Error("readyStageRandom", "the stage has " + std::to_string(found.size()) +
                                                   " ready-stage points; five are needed");
    // A stage with three points logs the error and still yields three entries; points beyond the
    // fifth stay in pathPoints only.
    const size_t count = std::min(found.size(), static_cast<size_t>(kPointCount));
    if (GameData::IsNewPlayerHelp) {
        pathPoints.assign(found.begin(), found.end());
        RelxyPathPoints.assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
        return;
    }
    // Sorting before the cut makes names, not search order, decide which points are kept and which
    // one a drawn index means.
    std::stable_sort(found.begin(), found.end(),
                     [](const engine::Object* a, const engine::Object* b) { return a->name() < b->name(); });
    pathPoints.assign(found.begin(), found.end());
    PathPointsList.assign(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count));
    RelxyPathPoints.clear();
    // Each draw takes one of the points left, so the loop ends after `count` draws.
    while (!PathPointsList.empty()) {
        // The bound shrinks with the list: 5, 4, 3, 2, 1.
        const int i = draws.Draws().Range(0, static_cast<int>(PathPointsList.size()));
        RelxyPathPoints.push_back(PathPointsList[static_cast<size_t>(i)]);
        PathPointsList.erase(PathPointsList.begin() + i);
    }
}

}  // namespace tumble
