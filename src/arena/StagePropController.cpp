#include "arena/StagePropController.h"

#include "characters/MatchHooks.h"
#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<StagePropController> StagePropController::instance;
static const ClassStatics::Registrar kStaticsStagePropController{"StagePropController", [] {
    StagePropController::instance.Reset();
}};
static const MatchHooks::Installer kHooksStagePropController{[](MatchHooks& h) {
    h.stagePropCarried = [] {
        const StagePropController* prop = StagePropController::instance.Get();
        return prop && prop->useStageProp;
    };
}};

}  // namespace tumble
