#include "match/UIController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<UIController> UIController::instance;
static const ClassStatics::Registrar kStaticsUIController{"UIController", [] {
    UIController::instance.Reset();
}};

}  // namespace tumble
