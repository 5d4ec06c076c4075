/*
 * Fills a class-wide table of ball physics rows from XML and answers lookups by type number. Init
 * empties the table and passes AnalyzingXML as the callback that receives the document; each row
 * is built in a local value and stored only after all its entries have been read. GetBallDataInfo
 * and Count read the static map directly, so they need no reader instance.
 */
#include "match/BallDataLoader.h"

#include <cstring>
#include <string>

#include "core/ClassStatics.h"
#include "core/XmlRead.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace tumble {

engine::Handle<BallDataLoader> BallDataLoader::Instance;
std::map<int, BallDataInfo> BallDataLoader::cacheMap;
static const ClassStatics::Registrar kStaticsBallDataLoader{"BallDataLoader", &BallDataLoader::ResetStatics};

namespace {

// Text that does not parse throws out of AnalyzingXML before its emplace, so the row being read is
// dropped whole instead of being stored half filled.
float FloatText(const pugi::xml_node& entry) {
    const char* text = entry.child_value();
    if (auto v = engine::Numbers::ParseFloat(text)) return *v;
    throw XmlParseError(std::string("value \"") + engine::Log::Excerpt(text, 40) + "\" of " +
                        entry.attribute("name").value() + " is not a number in " + XmlRead::Where(entry));
}

// Both ends of the range are accepted: 3 passes through, while 4 or -1 is logged and becomes 0.
// ApplyBallPhysicsRow later casts the stored number to the engine's enum without checking it
// again, so this is where the range is kept.
int CombineText(const pugi::xml_node& entry, int type) {
    const int mode = XmlRead::IntText(entry);
    if (mode >= BallDataInfo::kCombineAverage && mode <= BallDataInfo::kCombineMaximum) return mode;
    // An unknown mode would reach the physics material as garbage; averaging is the material's
    // own default, so the ball still plays.
    engine::Log::Warn("BallData", "type " + std::to_string(type) + ": " + entry.attribute("name").value() + " " +
                                      std::to_string(mode) + " is no combine mode (0 to 3), using 0 in " +
                                      XmlRead::Where(entry));
    return BallDataInfo::kCombineAverage;
}

}  // namespace

BallDataLoader::BallDataLoader() { Instance = this; }

void BallDataLoader::Init() {
    // Without this a second Init would meet the types of the first load and stop at the duplicate
    // check.
    cacheMap.clear();
    LoadStreamAssetsPathFileWithName("BallData.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void BallDataLoader::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        const int type = Int(row, "type");
        BallDataInfo info;
        for (pugi::xml_node entry : row.children()) {
            if (entry.type() != pugi::node_element) continue;
            const std::string name = Text(entry, "name");
            if (name == "Bounciness") info.Bounciness = FloatText(entry);
            else if (name == "StaticFriction") info.StaticFriction = FloatText(entry);
            else if (name == "DaynamicFriction") info.DaynamicFriction = FloatText(entry);
            else if (name == "Mass") info.Mass = FloatText(entry);
            else if (name == "Drag") info.Drag = FloatText(entry);
            else if (name == "frictionCombine") info.frictionCombine = CombineText(entry, type);
            else if (name == "bounceCombine") info.bounceCombine = CombineText(entry, type);
        }
        // Checked by hand because emplace on a map leaves an existing key untouched and would drop
        // the second row silently.
        if (cacheMap.count(type))
            throw XmlParseError("duplicate ball physics type " + std::to_string(type) + " in " + Where(row));
        cacheMap.emplace(type, info);
    }
}

std::optional<BallDataInfo> BallDataLoader::GetBallDataInfo(int type) {
    const auto it = cacheMap.find(type);
    if (it == cacheMap.end()) return std::nullopt;
    // Hands out a copy, so a caller that changes it does not alter the table.
    return it->second;
}

size_t BallDataLoader::Count() { return cacheMap.size(); }

void BallDataLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.clear();
}

}  // namespace tumble
