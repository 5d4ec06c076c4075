/*
 * Reads the language tables and starts the localisation pass once they are all in. Init empties
 * the maps and asks for three reads; each reader fills one map and reports to TableIn, which acts
 * when the last table has arrived. The maps are static and LanguageAutoSet reads them directly, so
 * a new Init empties them for every user at once.
 */
#include "core/LanguageXML.h"

#include "core/ClassStatics.h"
#include "core/DefaultPlayerName.h"
#include "core/LanguageTool.h"
#include "core/LoadingController.h"
#include "core/Names.h"
#include "core/XmlRead.h"
#include "engine/Log.h"
#include "engine/Numbers.h"

namespace tumble {

std::map<int, std::string> LanguageXML::langs;
std::map<std::string, int> LanguageXML::defaultLangs;
std::map<std::string, std::string> LanguageXML::allImages;
static const ClassStatics::Registrar kStaticsLanguageXML{"LanguageXML", &LanguageXML::ResetStatics};

namespace {

XmlParseError RepeatedId(const std::string& id, const pugi::xml_node& row) {
    return XmlParseError("repeated id " + id + " in " + XmlRead::Where(row));
}

}  // namespace

void LanguageXML::Init() {
    ResetStatics();
    tablesIn_ = 0;
    LoadStreamAssetsPathFileWithName("LanguageXML.xml", [this](pugi::xml_document& d) { AnalyzingXML(d); }, false);
    LoadStreamAssetsPathFileWithName("LanguageXML.xml", [this](pugi::xml_document& d) { AnalyzingXML2(d); }, true);
    LoadStreamAssetsPathFileWithName("ImagesXML.xml", [this](pugi::xml_document& d) { Analyzing3XML(d); }, false);
}

// Maps source text to id. When a source text repeats, the first row wins: with ids 5 and 9 for the
// same text, 5 stays and the later row's id is not even read.
void LanguageXML::AnalyzingXML(pugi::xml_document& xDoc) {
    XmlRead::IdWatch ids(DeliveringPath(), "Language");
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        std::string letter = XmlRead::Text(row, "letter");
        if (defaultLangs.contains(letter)) continue;
        const int id = XmlRead::Int(row, "id");
        ids.Note(row, id);
        defaultLangs.emplace(std::move(letter), id);
    }
    TableIn(kSource);
}

// Maps id to shown text, so here a repeated id is an error, while a repeated text is fine.
void LanguageXML::AnalyzingXML2(pugi::xml_document& xDoc) {
    XmlRead::IdWatch ids(DeliveringPath(), "Language");
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        const int id = XmlRead::Int(row, "id");
        ids.Note(row, id);
        // The throw leaves before TableIn, so this table is not marked as in and the rows read so
        // far stay in the map.
        if (!langs.emplace(id, XmlRead::Text(row, "letter")).second) throw RepeatedId(std::to_string(id), row);
    }
    ++LoadingController::loadingEpr;
    TableIn(kLanguage);
}

// Ids are kept as text, and GetPicPathById asks with std::to_string. A row with id "07" is
// therefore stored but not found for picture 7.
void LanguageXML::Analyzing3XML(pugi::xml_document& xDoc) {
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        std::string id = XmlRead::Text(row, "id");
        if (allImages.contains(id)) throw RepeatedId(id, row);
        // The pictures are looked up by the text of a number; any other text is never asked for.
        if (!engine::Numbers::ParseInt(id))
            engine::Log::Warn("Language", DeliveringPath() + ": picture id \"" + engine::Log::Excerpt(id, 30) +
                                              "\" is no number in " + XmlRead::Where(row));
        allImages.emplace(std::move(id), XmlRead::Text(row, "path"));
    }
    ++LoadingController::loadingEpr;
    TableIn(kImages);
}

// Each table sets its own bit, so the order of arrival does not matter.
void LanguageXML::TableIn(Table table) {
    // Localising on a partly read set would leave texts in the source language for the whole
    // scene, so the pass starts with whichever table arrives last.
    tablesIn_ |= table;
    if (tablesIn_ != kAll) return;
    // Every reader of the name (the lobby, the rank list, the name tags) finds it in this
    // language from here on.
    FollowLanguageWithDefaultName();
    langTool();
}

// Without a main camera the pass is not started, though the tables stay usable for lookups.
void LanguageXML::langTool() {
    engine::Object* camera = engine::Object::Find(names::kMainCamera);
    if (!camera) {
        engine::Log::Warn("Language", std::string("no \"") + names::kMainCamera + "\" to localise from");
        return;
    }
    if (camera->GetComponent<LanguageTool>())
        if (LanguageTool* own = GetComponent<LanguageTool>()) engine::Object::Destroy(own);
    // The new component localises the scene in its Start, which by now finds all tables filled.
    camera->AddComponent<LanguageTool>();
}

// Leaves tablesIn_ alone, so Init has to zero it separately; otherwise old bits would let the pass
// start on a partly read set.
void LanguageXML::ResetStatics() {
    langs.clear();
    defaultLangs.clear();
    allImages.clear();
}

}  // namespace tumble
