#include "arena/FallGearController.h"
#include "characters/ColliderController.h"
#include "scenes/GameStatics.h"

namespace tumble {

void ResetCharactersStatics() {
    ColliderController::ResetStatics();
    // The trap handle is what the feet look up; a stale stage must not receive their contacts.
    FallGearController::instance.Reset();
}

}  // namespace tumble
