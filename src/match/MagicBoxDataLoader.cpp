/*
 * Fills the class-wide row table from an XML document and answers questions about it. Init empties
 * the table and passes the load a callback; AnalyzingXML turns each child element into a row, with
 * InitProbabilityMap cutting its weights text into per-stage lists. Bad input travels up as
 * XmlParseError. Draw works only on the list and number it is given and touches no shared state.
 */
#include "match/MagicBoxDataLoader.h"

#include <string_view>

#include "core/ClassStatics.h"
#include "core/XmlRead.h"
#include "engine/Numbers.h"

namespace tumble {

engine::Handle<MagicBoxDataLoader> MagicBoxDataLoader::Instance;
std::map<int, MagicBoxDataInfo> MagicBoxDataLoader::cacheMap;
static const ClassStatics::Registrar kStaticsMagicBoxDataLoader{"MagicBoxDataLoader",
                                                               &MagicBoxDataLoader::ResetStatics};

namespace {

// Empty pieces are kept, so "1#" gives "1" and "", and empty text gives one empty piece. The
// pieces are views into `text` and must not outlive its characters.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        const size_t to = text.find(at, from);
        parts.push_back(text.substr(from, to == std::string_view::npos ? std::string_view::npos : to - from));
        if (to == std::string_view::npos) return parts;
        from = to + 1;
    }
}

[[noreturn]] void Malformed(std::string_view what, std::string_view text) {
    throw XmlParseError("special balls \"" + std::string(text) + "\": " + std::string(what));
}

}  // namespace

MagicBoxDataLoader::MagicBoxDataLoader() { Instance = this; }

void MagicBoxDataLoader::Init() {
    // Emptied before the load, so a second Init does not trip over its own earlier rows in the
    // duplicate check.
    cacheMap.clear();
    LoadStreamAssetsPathFileWithName("MagicBox.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void MagicBoxDataLoader::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        MagicBoxDataInfo info;
        info.id = Int(row, "id");
        info.magicboxprobability = Float(row, "magicboxprobability");
        info.probability = Text(row, "probability");
        try {
            info.probabilityMap = InitProbabilityMap(info.probability);
        } catch (const XmlParseError& e) {
            // InitProbabilityMap knows only the text, so the row's place in the document is added
            // here.
            throw XmlParseError(std::string(e.what()) + " in " + Where(row));
        }
        // Checked by hand because emplace would silently keep the first row and drop the second.
        if (cacheMap.count(info.id))
            throw XmlParseError("duplicate magic-box row " + std::to_string(info.id) + " in " + Where(row));
        cacheMap.emplace(info.id, std::move(info));
    }
}

std::map<int, std::vector<BallProbability>> MagicBoxDataLoader::InitProbabilityMap(const std::string& probability) {
    std::map<int, std::vector<BallProbability>> map;
    // A trailing "!" leaves an empty last group, which has no "#" and is therefore rejected; so is
    // an empty text.
    for (std::string_view group : Split(probability, '!')) {
        const std::vector<std::string_view> halves = Split(group, '#');
        if (halves.size() != 2) Malformed("a group needs one \"#\"", probability);
        const auto stage = engine::Numbers::ParseInt(halves[0]);
        if (!stage) Malformed("stage \"" + std::string(halves[0]) + "\" is not a number", probability);
        // A stage named twice extends its list: 1#5:0.2!1#6:0.3 gives stage 1 two entries.
        std::vector<BallProbability>& list = map[*stage];
        for (std::string_view entry : Split(halves[1], ';')) {
            const std::vector<std::string_view> pair = Split(entry, ':');
            if (pair.size() != 2) Malformed("entry \"" + std::string(entry) + "\" needs one \":\"", probability);
            const auto itemId = engine::Numbers::ParseInt(pair[0]);
            const auto chance = engine::Numbers::ParseFloat(pair[1]);
            if (!itemId || !chance) Malformed("entry \"" + std::string(entry) + "\" is not id:chance", probability);
            list.push_back(BallProbability{*itemId, *chance});
        }
    }
    return map;
}

const MagicBoxDataInfo* MagicBoxDataLoader::GetMagicBoxDataInfo(int id) {
    const auto it = cacheMap.find(id);
    return it == cacheMap.end() ? nullptr : &it->second;
}

int MagicBoxDataLoader::Draw(const std::vector<BallProbability>& list, float r) {
    float sum = 0.0f;
    for (const BallProbability& entry : list) {
        // Each share includes its lower bound but not its upper. With weights 0.5 and 0.3, r = 0.5
        // picks the second entry and r = 0.9 picks none. An entry of weight 0 is never picked.
        if (sum <= r && r < sum + entry.probability) return entry.itemId;
        sum += entry.probability;
    }
    return 0;
}

void MagicBoxDataLoader::ResetStatics() {
    Instance.Reset();
    cacheMap.clear();
}

}  // namespace tumble
