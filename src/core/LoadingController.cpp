#include "core/LoadingController.h"

#include "core/ClassStatics.h"

namespace tumble {

int LoadingController::loadingEpr = 0;
static const ClassStatics::Registrar kStaticsLoadingController{"LoadingController", [] {
    LoadingController::loadingEpr = 0;
}};

}  // namespace tumble
