/*
 * Fills the table that ties an action id to its attack, throw, dodge, gear and turret ids. The
 * constructor gives the base class the file, key and static table, and lookups read that same
 * table, so they need no reader instance.
 */
#include "ai/NPCActionLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NPCActionLoader> NPCActionLoader::Instance;
NPCTable<NPCAction> NPCActionLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCActionLoader{"NPCActionLoader", &NPCActionLoader::ResetStatics};

NPCActionLoader::NPCActionLoader()
    : NPCTableLoader("NPCAction.xml", "actionId", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

NPCAction NPCActionLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCAction r;
    r.actionId = Int(row, "actionId");
    // Linked ids are stored unchecked; a dangling one shows only when its row is looked up.
    r.attackId = Int(row, "attackId");
    r.throwId = Int(row, "throwId");
    r.dodgeId = Int(row, "dodgeId");
    r.gearId = Int(row, "gearId");
    r.turretId = Int(row, "turretId");
    return r;
}

std::optional<NPCAction> NPCActionLoader::GetNPCActionDataInfo(int actionId) { return cacheMap.Get(actionId); }

size_t NPCActionLoader::Count() { return cacheMap.Count(); }

void NPCActionLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
