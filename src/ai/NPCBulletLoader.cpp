/*
 * Fills the table of ball levels that a bot's ball choice looks up by level. Each row joins a size
 * factor, a list of looks and a speed range, held in a static table shared by all readers.
 */
#include "ai/NPCBulletLoader.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NPCBulletLoader> NPCBulletLoader::Instance;
NPCTable<NPCBullet> NPCBulletLoader::cacheMap;
static const ClassStatics::Registrar kStaticsNPCBulletLoader{"NPCBulletLoader", &NPCBulletLoader::ResetStatics};

NPCBulletLoader::NPCBulletLoader()
    : NPCTableLoader("NPCBullet.xml", "level", cacheMap, RepeatedKey::EndsTheLoad) {
    Instance = this;
}

NPCBullet NPCBulletLoader::ReadRow(const pugi::xml_node& row) const {
    using namespace XmlRead;
    NPCBullet r;
    r.level = Int(row, "level");
    r.platformMaxScale = Float(row, "platformMaxScale");
    // A text of "3,7" gives the looks 3 and 7.
    r.platformBullet = NPCListRead::Ints(row, "platform", ',');
    // The two speeds are not compared here, so their order rests on the file.
    r.minspeed = Float(row, "minspeed");
    r.maxspeed = Float(row, "maxspeed");
    return r;
}

std::optional<NPCBullet> NPCBulletLoader::GetNPCBulletDataInfo(int level) { return cacheMap.Get(level); }

size_t NPCBulletLoader::Count() { return cacheMap.Count(); }

void NPCBulletLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.Clear();
}

}  // namespace tumble
