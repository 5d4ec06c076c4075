#include "arena/FallGearController.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/BodySkin.h"
#include "characters/ColliderController.h"
#include "characters/FingerTouch.h"
#include "characters/Main.h"
#include "characters/MobileAction.h"
#include "characters/RigPainter.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "scenes/GameStatics.h"

namespace tumble {

void ResetCharactersStatics() {
    Body::ResetStatics();
    ColliderController::ResetStatics();
    // The trap handle is what the feet look up; a stale stage must not receive their contacts.
    FallGearController::instance.Reset();
    // The stick's direction and hop mode outlive a match on purpose, but not a test case.
    FingerTouch::ResetStatics();
    BodyController::freezeMouse = false;
    Role::ResetStatics();
    Main::ResetStatics();
    MobileAction::instance.Reset();
    RigPainter::instance.Reset();
    RoleCameraController::smoothingAmount = 0.5f;
    BodySkin::sharedHatPrefab = "Prefabs/HumanHardHat";
}

}  // namespace tumble
