#include "characters/MobileAction.h"

#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "engine/platform/Input.h"

namespace tumble {

engine::Handle<MobileAction> MobileAction::instance;
static const ClassStatics::Registrar kStaticsMobileAction{"MobileAction", [] {
    MobileAction::instance.Reset();
}};

void MobileAction::Awake() {
    instance = this;
    // The settings dialog only writes the flag when the switch is flipped; a player who switched
    // vibration off in an earlier session would otherwise be shaken until they open it again.
    isUpdate = GameData::vibrateSwitch;
}

void MobileAction::StartShake() {
    if (isUpdate) engine::Handheld::Vibrate();
}

}  // namespace tumble
