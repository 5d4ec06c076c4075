#include "arena/StagePropController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<StagePropController> StagePropController::instance;
static const ClassStatics::Registrar kStaticsStagePropController{"StagePropController", [] {
    StagePropController::instance.Reset();
}};

}  // namespace tumble
