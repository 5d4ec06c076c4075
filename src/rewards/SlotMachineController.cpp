#include "rewards/SlotMachineController.h"

#include "core/ClassStatics.h"

namespace tumble {

std::map<int, BuffDataInfo> SlotMachineController::getBuffList;
std::map<int, std::string> SlotMachineController::selectList;
static const ClassStatics::Registrar kStaticsSlotMachineController{"SlotMachineController",
                                                                   &SlotMachineController::ResetStatics};

void SlotMachineController::ClearBuffRecord() {
    getBuffList.clear();
    selectList.clear();
}

}  // namespace tumble
