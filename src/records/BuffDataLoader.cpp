/*
 * Turns the rows of BuffData.xml into a static table of buffs and draws offers from it. Loading
 * empties the table, parses row by row and keeps a row only if its type is in range and its kind
 * can be triggered. An offer then filters that table by the stored game mode and the tier of the
 * player's medal level, which comes from the ladder of LoadPlayerLevelXML. Offers point into the
 * table, so none may be used after the table is loaded again or reset.
 */
#include "records/BuffDataLoader.h"

#include <string>
#include <string_view>

#include "core/ClassStatics.h"
#include "core/XmlRead.h"
#include "engine/Log.h"
#include "engine/Numbers.h"
#include "engine/Preferences.h"
#include "records/BuffType.h"
#include "records/LoadPlayerLevelXML.h"
#include "records/MadelLevelItem.h"

namespace tumble {

std::vector<BuffDataInfo> BuffDataLoader::buffList;
int BuffDataLoader::costgold = 0;
int BuffDataLoader::costcandy = 0;
static const ClassStatics::Registrar kStaticsBuffDataLoader{"BuffDataLoader", &BuffDataLoader::ResetStatics};

namespace {

constexpr const char* kTag = "BuffDataLoader";

// Splits the attribute at its commas, and one bad piece throws, so no partial list is returned. An
// empty attribute gives an empty list and a trailing comma adds nothing: "1,2," leaves an empty
// rest after 2, which ends the loop with 1 and 2.
std::vector<int> IntList(const pugi::xml_node& row, const char* attribute) {
    const std::string text = XmlRead::Text(row, attribute);
    std::vector<int> values;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        // Without a further comma the count is npos, and substr then takes the whole rest as the
        // last piece.
        const std::string_view piece = rest.substr(0, comma);
        const auto v = engine::Numbers::ParseInt(piece);
        if (!v)
            throw XmlParseError(std::string("BuffData.xml ") + XmlRead::Where(row) + ": \"" + attribute +
                                "\" is not a list of integers: \"" + text + "\"");
        values.push_back(*v);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return values;
}

ShowBuffListInfo Offers() {
    ShowBuffListInfo offer;
    const int mode = engine::Preferences::GetInt("PlayerGameModel", 0);
    const MadelLevelItem* level = BuffDataLoader::GetMadelLevelItem();
    const int tier = level ? level->type : 1;
    for (const BuffDataInfo& row : BuffDataLoader::buffList) {
        if (!row.CanShow(mode, tier)) continue;
        // Stores the address of the table's own element, so the loop must go by reference; a copy
        // would be gone after each turn.
        offer.list.push_back(&row);
        // The totals cover just the rows in this offer: two offered rows with 2 and 3 give 5,
        // whatever the rows left out carry.
        offer.goldProbabilityTotal += row.goldprobability;
        offer.candyProbabilityTotal += row.candyprobability;
    }
    return offer;
}

}  // namespace

void BuffDataLoader::Init() {
    // AnalyzingXML only appends, so without this a second load would double the rows.
    buffList.clear();
    LoadStreamAssetsPathFileWithName("BuffData.xml", [](pugi::xml_document& doc) { AnalyzingXML(doc); }, true);
}

// Type 3 passes only when timed, type 1 only when counted, type 8 either way. Numbers outside the
// enum land in the default branch, so the range has to be checked separately.
bool BuffDataLoader::KindCanTrigger(int type, bool timed) {
    switch (type) {
        case ToInt(BuffType::CHANGE_LIFE):
        case ToInt(BuffType::BUFF_LUCKY):
        case ToInt(BuffType::PLATFORM_BULLET_SCALE):
        case ToInt(BuffType::TOWER_BULLET_SCALE):
        case ToInt(BuffType::CHANGE_BEAUTIFUL_SKIN):
        case ToInt(BuffType::TOWER_GEAR_TIME):
            return true;
        case ToInt(BuffType::CHANGE_SPEED):
        case ToInt(BuffType::BUFF_INVINCIBLE):
            return timed;
        default:
            return !timed;
    }
}

void BuffDataLoader::AnalyzingXML(pugi::xml_document& document) {
    using namespace XmlRead;
    for (pugi::xml_node row : document.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        // The presence of this attribute marks the price row, which is never stored as a buff. A
        // later price row overwrites an earlier one.
        if (row.attribute("costgold")) {
            costgold = Int(row, "costgold");
            costcandy = Int(row, "costcandy");
            continue;
        }
        BuffDataInfo info;
        info.buffId = Int(row, "id");
        info.modes = IntList(row, "modes");
        info.levels = IntList(row, "levels");
        info.type = Int(row, "type");
        info.value = Float(row, "value");
        info.value2 = Float(row, "value2");
        info.operation = Int(row, "operation");
        info.gold = Int(row, "gold");
        info.candy = Int(row, "candy");
        info.goldprobability = Float(row, "goldprobability");
        info.candyprobability = Float(row, "candyprobability");
        info.icon = Int(row, "icon");
        info.time = static_cast<float>(Int(row, "time"));
        info.des = Text(row, "des");
        info.egg = Int(row, "egg");
        const std::string which = "BuffData.xml " + Where(row) + " (id " + std::to_string(info.buffId) + ")";
        // This test comes before the kind test, which would accept a counted row of an unknown
        // type.
        if (info.type < kFirstBuffType || info.type > kLastBuffType) {
            engine::Log::Error(kTag, which + ": type " + std::to_string(info.type) + " is no buff; row left out");
            continue;
        }
        if (!KindCanTrigger(info.type, info.IsTimed())) {
            engine::Log::Error(kTag, which + ": a " + (info.IsTimed() ? "timed" : "counted") + " row of type " +
                                         std::to_string(info.type) + " is never used; row left out");
            continue;
        }
        buffList.push_back(std::move(info));
    }
}

ShowBuffListInfo BuffDataLoader::GetCanShowList() { return Offers(); }

ShowBuffListInfo BuffDataLoader::GetGoldBuffCanShowList() { return Offers(); }

const MadelLevelItem* BuffDataLoader::GetMadelLevelItem() {
    const int id = engine::Preferences::GetInt("MadelLevelId", 0);
    if (id <= 0) return nullptr;
    return LoadPlayerLevelXML::FindByMadelId(id);
}

// Clears the prices as well, which Init leaves at their last values until a price row is read.
void BuffDataLoader::ResetStatics() {
    buffList.clear();
    costgold = 0;
    costcandy = 0;
}

}  // namespace tumble
