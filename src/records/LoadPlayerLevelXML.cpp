/*
 * Holds the medal ladder from LevelMadel.xml in a static list and answers look-ups by the level id
 * kept in the preferences. The look-ups hand out pointers into the list, so a caller must not keep
 * one across a reload or reset. They read the preference anew at each call and so follow a change
 * of level at once.
 */
#include "records/LoadPlayerLevelXML.h"

#include "core/ClassStatics.h"
#include "core/LanguageAutoSet.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"
#include "engine/Preferences.h"

namespace tumble {

std::vector<MadelLevelItem> LoadPlayerLevelXML::madelList;
static const ClassStatics::Registrar kStaticsLoadPlayerLevelXML{"LoadPlayerLevelXML", &LoadPlayerLevelXML::ResetStatics};

std::string MadelLevelItem::ShownName() const { return LanguageAutoSet::GetLang(kNameText + madelid, madelname); }

void LoadPlayerLevelXML::Init() {
    LoadStreamAssetsPathFileWithName("LevelMadel.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void LoadPlayerLevelXML::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    madelList.clear();
    // Repeated ids stay in the list; a look-up by id finds the first.
    IdWatch ids(DeliveringPath(), "LevelMadel");
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        MadelLevelItem item;
        item.madelid = Int(row, "Madelid");
        // Noting the id does not decide whether the row is kept; it is added below in any case.
        ids.Note(row, item.madelid);
        item.type = Int(row, "type");
        item.madelname = Text(row, "madelName");
        item.level = Int(row, "level");
        item.iconpath = Text(row, "iconPath");
        item.every1 = Int(row, "everyWin1");
        item.every2 = Int(row, "everyWin2");
        item.every3 = Int(row, "everyWin3");
        item.every4 = Int(row, "everyWin4");
        item.every5 = Int(row, "everyWin5");
        item.mincredit = Int(row, "minCredit");
        item.maxcredit = Int(row, "maxCredit");
        item.isDowngrade = Int(row, "isDowngrade");
        item.goldNum = Int(row, "goldNum");
        item.maxStrength = Int(row, "maxStrength");
        // Added only once every attribute is read, so a row that throws leaves no half-filled
        // entry.
        madelList.push_back(std::move(item));
    }
    ++LoadingController::loadingEpr;
}

const MadelLevelItem* LoadPlayerLevelXML::FindByMadelId(int madelid) {
    for (const MadelLevelItem& item : madelList)
        if (item.madelid == madelid) return &item;
    return nullptr;
}

const MadelLevelItem* LoadPlayerLevelXML::GetMadelLevelItem() {
    const int id = engine::Preferences::GetInt("MadelLevelId", 0);
    // The test on the id keeps a row numbered 0 or less from passing as the player's level.
    return id > 0 ? FindByMadelId(id) : nullptr;
}

void LoadPlayerLevelXML::ResetStatics() { madelList.clear(); }

// Unlike GetMadelLevelItem, this falls back to the first row: with ids 1, 2, 3 in the ladder and
// no stored level, the look-up for 0 finds nothing and row 1 gives the maximum.
int LoadPlayerLevelXML::PlayerMaxStrength() {
    const MadelLevelItem* row = FindByMadelId(engine::Preferences::GetInt("MadelLevelId", 0));
    // Before the medal view first stores a level (or with a level the ladder no longer has) the
    // player is at the bottom of the ladder; a maximum of 0 would empty the meter.
    if (!row && !madelList.empty()) row = &madelList.front();
    return row ? row->maxStrength : 0;
}

}  // namespace tumble
