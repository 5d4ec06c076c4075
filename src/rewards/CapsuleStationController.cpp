#include "rewards/CapsuleStationController.h"

#include "core/ClassStatics.h"

namespace tumble {

std::optional<BuffDataInfo> CapsuleStationController::buyBuff;
static const ClassStatics::Registrar kStaticsCapsuleStationController{"CapsuleStationController",
                                                                      &CapsuleStationController::ResetStatics};

void CapsuleStationController::ResetStatics() { buyBuff.reset(); }

}  // namespace tumble
