/*
 * Reads the game mode table into one list per mode plus a list of all rows, and answers lookups by
 * mode number. Init empties the lists and requests the file; the parse callback then appends row
 * by row and raises the loading count at the end. ListOf is the single mapping from mode number to
 * list, shared by the parse and the lookup.
 */
#include "core/LoadGameModeXML.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"

namespace tumble {

std::vector<GameModeItem> LoadGameModeXML::GameMode1;
std::vector<GameModeItem> LoadGameModeXML::GameMode2;
std::vector<GameModeItem> LoadGameModeXML::GameMode3;
std::vector<GameModeItem> LoadGameModeXML::GameMode4;
std::vector<GameModeItem> LoadGameModeXML::AllGameMode;
static const ClassStatics::Registrar kStaticsLoadGameModeXML{"LoadGameModeXML", &LoadGameModeXML::ResetStatics};

namespace {

std::vector<GameModeItem>* ListOf(int type) {
    switch (type) {
        case 1: return &LoadGameModeXML::GameMode1;
        case 2: return &LoadGameModeXML::GameMode2;
        case 3: return &LoadGameModeXML::GameMode3;
        case 4: return &LoadGameModeXML::GameMode4;
        default: return nullptr;
    }
}

}  // namespace

void LoadGameModeXML::Init() {
    // The parse only appends, so clearing here keeps a second pass from doubling the rows.
    // Pointers from GetGameModeItem become invalid at this point, before the new rows arrive.
    ResetStatics();
    LoadStreamAssetsPathFileWithName("GameMode.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, true);
}

void LoadGameModeXML::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        // A row joins the lists only once every attribute has been read, so a bad row leaves
        // exactly the rows before it.
        GameModeItem item;
        item.dieout = Int(row, "dieout");
        item.cannon = Int(row, "cannon");
        item.type = Int(row, "type");
        item.tigerprop = Int(row, "tigerprop");
        item.stageprop = Int(row, "stageprop");
        item.rankkill = Int(row, "rankkill");
        item.gourdscale = Int(row, "groundscale");
        item.gearprop = Int(row, "gearprop");
        item.gametime = Int(row, "gametime");
        item.gameaward = Int(row, "gameaward");
        item.endaward = Int(row, "endaward");
        item.tip = Text(row, "tip");
        item.magicbox = Int(row, "magicbox");
        item.Madelid = Int(row, "Madelid");
        item.hitMinGold = Int(row, "hitMinGold");
        item.hitMaxGold = Int(row, "hitMaxGold");
        item.LessStrength = Int(row, "LessStrength");
        // The copy has to precede the move below, which empties the item. A row of type 2 lands in
        // GameMode2 and AllGameMode, one of type 7 in AllGameMode alone.
        if (auto* list = ListOf(item.type)) list->push_back(item);
        AllGameMode.push_back(std::move(item));
    }
    ++LoadingController::loadingEpr;
}

const GameModeItem* LoadGameModeXML::GetGameModeItem(int type) {
    const std::vector<GameModeItem>* list = ListOf(type);
    // The null test comes first because ListOf gives nullptr outside 1 to 4.
    return list && !list->empty() ? &list->front() : nullptr;
}

void LoadGameModeXML::ResetStatics() {
    GameMode1.clear();
    GameMode2.clear();
    GameMode3.clear();
    GameMode4.clear();
    AllGameMode.clear();
}

}  // namespace tumble
