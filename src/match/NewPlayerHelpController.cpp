#include "match/NewPlayerHelpController.h"

#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<NewPlayerHelpController> NewPlayerHelpController::Instance;
static const ClassStatics::Registrar kStaticsNewPlayerHelpController{"NewPlayerHelpController", [] {
    NewPlayerHelpController::Instance.Reset();
}};

}  // namespace tumble
