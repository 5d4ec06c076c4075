/*
 * Fills the class-wide turret table through the base class's read and serves copies of its rows by
 * key.
 */
#include "ai/NPCTurretLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NPCTurretLoader> NPCTurretLoader::Instance;
NPCTable<NPCTurret> NPCTurretLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCTurretLoader{"NPCTurretLoader", &NPCTurretLoader::ResetStatics};

// With LaterReplaces, rows keyed 1, 2, 1 leave a count of two, and the third row's values sit at
// position 0.
NPCTurretLoader::NPCTurretLoader()
    : NPCTableLoader("NPCTurret.xml", "turretId", cacheMap, RepeatedKey::LaterReplaces) {
    Instance = this;
}

// A repeated key does not end the read, but a missing or malformed attribute still does, because
// it throws before the key is looked at.
NPCTurret NPCTurretLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCTurret r;
    r.turretId = Int(row, "turretId");
    r.openprobability1 = Float(row, "openprobability1");
    r.openprobability2 = Float(row, "openprobability2");
    r.openprobability3 = Float(row, "openprobability3");
    r.openprobability4 = Float(row, "openprobability4");
    r.openprobability5 = Float(row, "openprobability5");
    return r;
}

std::optional<NPCTurret> NPCTurretLoader::GetNPCTurretDataInfo(int turretId) { return cacheMap.Get(turretId); }

size_t NPCTurretLoader::Count() { return cacheMap.Count(); }

void NPCTurretLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
