/*
 * Fills the class-wide gear table through the base class's read and serves rows from it by chance
 * rather than by key.
 */
#include "ai/NPCGearLoader.h"

#include "core/ClassStatics.h"
#include "engine/Random.h"

namespace tumble {

engine::Handle<NPCGearLoader> NPCGearLoader::Instance;
NPCTable<NPCGear> NPCGearLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCGearLoader{"NPCGearLoader", &NPCGearLoader::ResetStatics};

// The base uses the attribute name "gearId" only in its messages; the key itself comes from KeyOf.
NPCGearLoader::NPCGearLoader()
    : NPCTableLoader("NPCGear.xml", "gearId", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

NPCGear NPCGearLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCGear r;
    r.id = Int(row, "gearId");
    r.openprobability = Float(row, "openprobability");
    r.staytime = Int(row, "staytime");
    r.induction = Int(row, "induction");
    r.dodge = Float(row, "dodge");
    return r;
}

std::optional<NPCGear> NPCGearLoader::GetRandomNPCNature(engine::Random& draws) {
    const int count = static_cast<int>(cacheMap.Count());
    if (count == 0) return std::nullopt;
    // The drawn position must stay below count, since At gives nullptr past the end and the result
    // is dereferenced: three rows allow 0, 1 and 2.
    return *cacheMap.At(static_cast<size_t>(draws.Range(0, count)));
}

size_t NPCGearLoader::Count() { return cacheMap.Count(); }

void NPCGearLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
