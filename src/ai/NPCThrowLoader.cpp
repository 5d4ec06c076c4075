/*
 * Fills the class-wide throw table through the base class's read and serves copies of its rows by
 * key.
 */
#include "ai/NPCThrowLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NPCThrowLoader> NPCThrowLoader::Instance;
NPCTable<NPCThrow> NPCThrowLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCThrowLoader{"NPCThrowLoader", &NPCThrowLoader::ResetStatics};

// Making a reader moves the handle but leaves the shared table alone; it is Init that empties and
// refills it.
NPCThrowLoader::NPCThrowLoader()
    : NPCTableLoader("NPCThrow.xml", "throwId", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

NPCThrow NPCThrowLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCThrow r;
    r.throwId = Int(row, "throwId");
    r.neardistance1 = Float(row, "neardistance1");
    r.fardistance1 = Float(row, "fardistance1");
    r.neardistance2 = Float(row, "neardistance2");
    r.fardistance2 = Float(row, "fardistance2");
    r.angel1 = Float(row, "angel1");
    r.angel2 = Float(row, "angel2");
    return r;
}

// No id is special here: 0 or a negative one is looked up like any other and gives none unless a
// row carries it.
std::optional<NPCThrow> NPCThrowLoader::GetNPCThrowDataInfo(int throwId) { return cacheMap.Get(throwId); }

size_t NPCThrowLoader::Count() { return cacheMap.Count(); }

void NPCThrowLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
