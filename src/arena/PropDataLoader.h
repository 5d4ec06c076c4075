#pragma once
#include <map>
#include <vector>

#include <pugixml.hpp>

#include "arena/PropDataInfo.h"
#include "core/XmlLoader.h"
#include "engine/Handle.h"

namespace engine {
class Random;
}

namespace tumble {

/// Reads the pick-up table (PropData.xml, packaged root, not per language). Does not count
/// towards the loading screen. The table is class-wide so it outlives the boot scene.
class PropDataLoader : public XmlLoader {
public:
    /// The reader created last.
    static engine::Handle<PropDataLoader> Instance;
    /// Rows by type.
    static std::map<int, PropDataInfo> cacheMap;
    /// Types in file order (the roll walks the rows in the order the table gives them).
    static std::vector<int> order;

    PropDataLoader();
    void Init() override;
    /// A missing or malformed attribute, or a type met twice, stops the parse at that row; the
    /// rows before it stay.
    void AnalyzingXML(pugi::xml_document& xDoc);

    /// The row of that type; null when the table has none.
    static const PropDataInfo* GetPropDataInfo(int type);
    /// Types of every row with that action type, in file order.
    static std::vector<int> GetPropDataListWithActionType(int actionType);
    /// One row by weight: r uniform in [0, 1), the first row whose share of the running sum
    /// holds r (drawn from `random`, the match's stream); null when the weights leave r
    /// uncovered.
    static const PropDataInfo* RandomPropWithPropProbability(engine::Random& random);
    /// The same walk for a given r.
    static const PropDataInfo* PropForDraw(float r);
    /// Adds a row as the reader would (tests and tools); a type already held is replaced.
    static void Put(const PropDataInfo& row);

    /// A uniform draw from [0, 1): a weighted walk whose weights add up to exactly 1 then always
    /// finds a row, where a draw of 1 itself would fall past the last share.
    static float RandomBelowOne(engine::Random& random);

    static void ResetStatics();
};

}  // namespace tumble
