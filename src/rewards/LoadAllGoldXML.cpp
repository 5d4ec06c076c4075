/*
 * Defines the shared gold record and registers a reset that restores its default values.
 */
#include "rewards/LoadAllGoldXML.h"

#include "core/ClassStatics.h"

namespace tumble {

AwardGoldData LoadAllGoldXML::GoldData;
static const ClassStatics::Registrar kStaticsLoadAllGoldXML{"LoadAllGoldXML", [] {
    LoadAllGoldXML::GoldData = AwardGoldData{};
}};

}  // namespace tumble
