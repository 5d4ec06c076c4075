/*
 * Fills the class-wide table of bot level ranges through the base class's read and serves copies
 * of its rows by medal level id.
 */
#include "ai/NPCLevelMadelLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NPCLevelMadelLoader> NPCLevelMadelLoader::Instance;
NPCTable<NPCLevelMadel> NPCLevelMadelLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCLevelMadelLoader{"NPCLevelMadelLoader",
                                                                  &NPCLevelMadelLoader::ResetStatics};

// With EndsTheLoad, rows keyed 1, 2, 2, 3 leave only the first two in the table, as the second 2
// throws before 3 is reached.
NPCLevelMadelLoader::NPCLevelMadelLoader()
    : NPCTableLoader("NPCLevelMadel.xml", "Madelid", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

NPCLevelMadel NPCLevelMadelLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCLevelMadel r;
    r.Madelid = Int(row, "Madelid");
    r.minlevel = Int(row, "minlevel");
    r.maxlevel = Int(row, "maxlevel");
    return r;
}

std::optional<NPCLevelMadel> NPCLevelMadelLoader::GetNPCLevelMadelDataInfo(int Madelid) {
    // The copy stays valid for its holder when a new reader empties the table.
    return cacheMap.Get(Madelid);
}

size_t NPCLevelMadelLoader::Count() { return cacheMap.Count(); }

void NPCLevelMadelLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
