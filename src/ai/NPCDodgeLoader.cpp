/*
 * Fills the class-wide dodge table and serves copies of its rows by key; the base class drives the
 * read, calling ReadRow and then KeyOf for each row element.
 */
#include "ai/NPCDodgeLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NPCDodgeLoader> NPCDodgeLoader::Instance;
NPCTable<NPCDodge> NPCDodgeLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCDodgeLoader{"NPCDodgeLoader", &NPCDodgeLoader::ResetStatics};

NPCDodgeLoader::NPCDodgeLoader()
    : NPCTableLoader("NPCDodge.xml", "dodgeId", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

// A missing or malformed attribute throws out of here before the base stores the row, so the table
// never holds a half-filled one.
NPCDodge NPCDodgeLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCDodge r;
    r.dodgeId = Int(row, "dodgeId");
    r.response1 = Float(row, "response1");
    r.response2 = Float(row, "response2");
    r.response3 = Float(row, "response3");
    r.probability1 = Float(row, "probability1");
    r.probability2 = Float(row, "probability2");
    r.probability3 = Float(row, "probability3");
    return r;
}

std::optional<NPCDodge> NPCDodgeLoader::GetNPCDodgeDataInfo(int dodgeId) { return cacheMap.Get(dodgeId); }

size_t NPCDodgeLoader::Count() { return cacheMap.Count(); }

// The rows are static and outlive the reader, so dropping the handle alone would leave them
// behind.
void NPCDodgeLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
