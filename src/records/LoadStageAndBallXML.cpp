/*
 * Sorts the rows of StageAndBallScaleXML.xml into two static lists by their type and looks up size
 * levels by id. Init has to empty the lists first, because the parsing only appends. Pointers from
 * the look-up hold until the next Init or reset.
 */
#include "records/LoadStageAndBallXML.h"

#include "core/ClassStatics.h"
#include "core/LoadingController.h"
#include "core/XmlRead.h"

namespace tumble {

std::vector<StageAndBallItem> LoadStageAndBallXML::ballList1;
std::vector<StageAndBallItem> LoadStageAndBallXML::ballList2;
static const ClassStatics::Registrar kStaticsLoadStageAndBallXML{"LoadStageAndBallXML",
                                                                &LoadStageAndBallXML::ResetStatics};

void LoadStageAndBallXML::Init() {
    ResetStatics();
    LoadStreamAssetsPathFileWithName("StageAndBallScaleXML.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); },
                                     false);
}

void LoadStageAndBallXML::AnalyzingXML(pugi::xml_document& doc) {
    // A row that fails to parse throws: the rows before it stay, the loader logs the file.
    for (pugi::xml_node element : doc.document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        StageAndBallItem row;
        row.id = XmlRead::Int(element, "id");
        row.type = XmlRead::Int(element, "type");
        row.levelModel = XmlRead::Int(element, "levelModel");
        row.level = XmlRead::Int(element, "level");
        row.modeScale = XmlRead::Float(element, "modeScale");
        row.nextModeScale = XmlRead::Float(element, "nextModeScale");
        // Read for size levels only, so a type 2 row needs no such attribute and keeps 0.
        if (row.type == 1) row.maxScale = XmlRead::Float(element, "maxScale");
        row.cost = XmlRead::Int(element, "cost");
        // A row of another type is dropped here, but its attributes have been parsed by then, so a
        // bad one still stops the load.
        if (row.type == 1) ballList1.push_back(row);
        else if (row.type == 2) ballList2.push_back(row);
    }
    ++LoadingController::loadingEpr;
}

// Searches the size levels only. If no row there has id 99, ModeScale(99, 1.0f) returns 1.0.
float LoadStageAndBallXML::ModeScale(int id, float missing) {
    const StageAndBallItem* row = FindLevel(id);
    return row ? row->modeScale : missing;
}

const StageAndBallItem* LoadStageAndBallXML::FindLevel(int id) {
    for (const StageAndBallItem& row : ballList1)
        if (row.id == id) return &row;
    return nullptr;
}

void LoadStageAndBallXML::ResetStatics() {
    ballList1.clear();
    ballList2.clear();
}

}  // namespace tumble
