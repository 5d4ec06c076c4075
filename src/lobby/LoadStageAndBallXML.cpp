/*
 * Answers scale lookups by walking the class-wide row list front to back, so a duplicate id yields
 * its earliest row and an empty list yields the caller's fallback.
 */
#include "lobby/LoadStageAndBallXML.h"

#include "core/ClassStatics.h"

namespace tumble {

std::vector<StageAndBallItem> LoadStageAndBallXML::ballList1;
static const ClassStatics::Registrar kStaticsLoadStageAndBallXML{"LoadStageAndBallXML",
                                                                &LoadStageAndBallXML::ResetStatics};

float LoadStageAndBallXML::ModeScale(int id, float missing) {
    for (const StageAndBallItem& row : ballList1)
        if (row.id == id) return row.modeScale;
    return missing;
}

void LoadStageAndBallXML::ResetStatics() { ballList1.clear(); }

}  // namespace tumble
