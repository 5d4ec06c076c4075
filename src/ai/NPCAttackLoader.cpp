/*
 * Fills the table of target-choice rows and serves lookups from it. The table is static and handed
 * to the base class on construction, so rows are found by id without going through Instance, and
 * ResetStatics empties both together.
 */
#include "ai/NPCAttackLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NPCAttackLoader> NPCAttackLoader::Instance;
NPCTable<NPCAttack> NPCAttackLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCAttackLoader{"NPCAttackLoader", &NPCAttackLoader::ResetStatics};

NPCAttackLoader::NPCAttackLoader()
    : NPCTableLoader("NPCAttack.xml", "attackId", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

NPCAttack NPCAttackLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCAttack r;
    r.attackId = Int(row, "attackId");
    // Stored as read, with no clamp to the 0 to 1 range.
    r.probability = Float(row, "probability");
    return r;
}

std::optional<NPCAttack> NPCAttackLoader::GetNPCAttackDataInfo(int attackId) { return cacheMap.Get(attackId); }

size_t NPCAttackLoader::Count() { return cacheMap.Count(); }

void NPCAttackLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
