/*
 * Turns each tier's line-up text into nested lists of action ids and keeps the rows in a static
 * table keyed by level. Order matters throughout: a group's place is its line-up index and an id's
 * place is the bot it belongs to.
 */
#include "ai/NPCDistributionLoader.h"

#include <string>

#include "core/ClassStatics.h"
#include "engine/Numbers.h"

namespace tumble {

engine::Handle<NPCDistributionLoader> NPCDistributionLoader::Instance;
NPCTable<NPCDistribution> NPCDistributionLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCDistributionLoader{"NPCDistributionLoader",
                                                                   &NPCDistributionLoader::ResetStatics};

NPCDistributionLoader::NPCDistributionLoader()
    : NPCTableLoader("NPCDistribution.xml", "level", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

NPCDistribution NPCDistributionLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCDistribution r;
    r.level = Int(row, "level");
    // For example "11,12;21,22" becomes two groups, and bot 1 in group 1 gets action 22.
    const std::vector<std::string> groups = NPCListRead::Split(Text(row, "actiongroup"), ';');
    for (size_t g = 0; g < groups.size(); ++g) {
        ActionGroup group;
        const std::vector<std::string> ids = NPCListRead::Split(groups[g], ',');
        for (const std::string& id : ids) {
            const std::optional<int32_t> value = engine::Numbers::ParseInt(id);
            // A bad piece fails the row instead of being skipped, since leaving it out would move
            // the later ids onto the wrong bots.
            if (!value) {
                // The message counts groups from 1, while lookups count them from 0.
                throw XmlParseError("actiongroup group " + std::to_string(g + 1) + " piece \"" +
                                    engine::Log::Excerpt(id, 40) + "\" is no integer on <" + row.name() + "> " +
                                    Where(row));
            }
            group.actionList.push_back(*value);
        }
        r.groupList.push_back(std::move(group));
    }
    return r;
}

// Logs the level of a row that has been read; the record itself is not changed.
void NPCDistributionLoader::RowRead(const NPCDistribution& record) {
    engine::Log::Info(kLogTag, "NPCDistribution level= " + std::to_string(record.level));
}

std::optional<NPCDistribution> NPCDistributionLoader::GetNPCDistributionInfo(int level) { return cacheMap.Get(level); }

size_t NPCDistributionLoader::Count() { return cacheMap.Count(); }

void NPCDistributionLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
