#include "arena/FallGearController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<FallGearController> FallGearController::instance;
static const ClassStatics::Registrar kStaticsFallGearController{"FallGearController", [] {
    FallGearController::instance.Reset();
}};

}  // namespace tumble
