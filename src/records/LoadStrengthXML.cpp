/*
 * Reads StrengthData.xml into a list of price factors and one time value, both static.
 */
#include "records/LoadStrengthXML.h"

#include "core/ClassStatics.h"
#include "core/XmlRead.h"

namespace tumble {

std::vector<int> LoadStrengthXML::SterngthList;
int LoadStrengthXML::AddStrengthTime = 60;
static const ClassStatics::Registrar kStaticsLoadStrengthXML{"LoadStrengthXML", &LoadStrengthXML::ResetStatics};

namespace {
constexpr int kFirstTimeRowId = 200;
}

void LoadStrengthXML::Init() {
    LoadStreamAssetsPathFileWithName("StrengthData.xml", [this](pugi::xml_document& doc) { AnalyzingXML(doc); }, false);
}

void LoadStrengthXML::AnalyzingXML(pugi::xml_document& xDoc) {
    using namespace XmlRead;
    SterngthList.clear();
    for (pugi::xml_node row : xDoc.document_element().children()) {
        if (row.type() != pugi::node_element) continue;
        if (Int(row, "id") < kFirstTimeRowId) {
            SterngthList.push_back(Int(row, "cost"));
        } else {
            // The last such row wins; without one, the time keeps its earlier value.
            AddStrengthTime = Int(row, "time");
            // The 0 keeps list positions equal to row positions: ids 1, 200, 2 with costs 5 and 8
            // give 5, 0, 8.
            SterngthList.push_back(0);
        }
    }
}

void LoadStrengthXML::ResetStatics() {
    SterngthList.clear();
    AddStrengthTime = 60;
}

}  // namespace tumble
