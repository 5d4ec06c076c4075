/*
 * Loads the pick-up table into class-wide storage and answers lookups and weighted draws from it.
 * Init empties the table and has AnalyzingXML fill it row by row through Put, which keeps the map
 * and the order list in step. The static queries read both, so they find nothing until a load or a
 * Put has run.
 */
#include "arena/PropDataLoader.h"

#include <algorithm>
#include <string>

#include "core/ClassStatics.h"
#include "core/XmlRead.h"
#include "engine/Random.h"

namespace tumble {

engine::Handle<PropDataLoader> PropDataLoader::Instance;
std::map<int, PropDataInfo> PropDataLoader::cacheMap;
std::vector<int> PropDataLoader::order;
static const ClassStatics::Registrar kStaticsPropDataLoader{"PropDataLoader", &PropDataLoader::ResetStatics};

PropDataLoader::PropDataLoader() { Instance = this; }

void PropDataLoader::Init() {
    // Clearing first lets the table be loaded again; rows left from an earlier load would be
    // reported as duplicates.
    cacheMap.clear();
    order.clear();
    LoadStreamAssetsPathFileWithName("PropData.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void PropDataLoader::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    for (pugi::xml_node row : xDoc.document_element().children()) {
        // Skips comments and other nodes that are not elements.
        if (row.type() != pugi::node_element) continue;
        PropDataInfo info;
        info.type = Int(row, "type");
        info.name = Text(row, "name");
        info.propprobability = Float(row, "propprobability");
        info.effecttime = Float(row, "time");
        info.actiontype = Int(row, "actiontype");
        // Put would silently replace the earlier row, so a repeated type has to be caught before
        // that call.
        if (cacheMap.count(info.type))
            throw XmlParseError("duplicate pick-up type " + std::to_string(info.type) + " in " + Where(row));
        Put(info);
    }
}

void PropDataLoader::Put(const PropDataInfo& row) {
    // A replaced row keeps its old place and is listed once; a second entry would count its weight
    // twice in the draw.
    if (!cacheMap.count(row.type)) order.push_back(row.type);
    cacheMap[row.type] = row;
}

const PropDataInfo* PropDataLoader::GetPropDataInfo(int type) {
    const auto it = cacheMap.find(type);
    // The pointer leads into the map and stays valid while rows are added, but not after Init or
    // ResetStatics clears it.
    return it == cacheMap.end() ? nullptr : &it->second;
}

std::vector<int> PropDataLoader::GetPropDataListWithActionType(int actionType) {
    std::vector<int> types;
    for (int type : order)
        if (cacheMap.at(type).actiontype == actionType) types.push_back(type);
    return types;
}

const PropDataInfo* PropDataLoader::PropForDraw(float r) {
    float sum = 0.0f;
    for (int type : order) {
        const PropDataInfo& row = cacheMap.at(type);
        // Each share includes its lower edge and excludes its upper one, so neighbours never
        // overlap and a row of weight 0 is never drawn. With weights 0.2, 0.3 and 0.5, r = 0.4
        // misses the first share and falls in the second, which runs from 0.2 to 0.5.
        if (sum <= r && r < sum + row.propprobability) return &row;
        sum += row.propprobability;
    }
    return nullptr;
}

const PropDataInfo* PropDataLoader::RandomPropWithPropProbability(engine::Random& random) {
    return PropForDraw(RandomBelowOne(random));
}

float PropDataLoader::RandomBelowOne(engine::Random& random) {
    // 24 bits: every value is exact in a float and the largest is below 1.
    return static_cast<float>(random.NextU64() >> 40) * (1.0f / 16777216.0f);
}

void PropDataLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.clear();
    order.clear();
}

}  // namespace tumble
