#include "rewards/StrengthPanelController.h"

#include "core/ClassStatics.h"
#include "core/TimerController.h"
#include "engine/Preferences.h"
#include "rewards/LoadPlayerLevelXML.h"

namespace tumble {

engine::Handle<StrengthPanelController> StrengthPanelController::Instance;
int StrengthPanelController::nowStrength = 0;
int StrengthPanelController::maxStrength = 0;
static const ClassStatics::Registrar kStaticsStrengthPanelController{"StrengthPanelController", &StrengthPanelController::ResetStatics};

void StrengthPanelController::Awake() { Instance = this; }

void StrengthPanelController::SetStrengthTextNum(int n) {
    nowStrength = engine::Preferences::GetInt("MyStrength", 0);
    maxStrength = SetMaxStrengthValue();
    // Regeneration never lifts strength past the maximum; purchases and prizes may, and are
    // left alone here.
    if (nowStrength < maxStrength) nowStrength += n;
    if (nowStrength >= maxStrength) {
        if (TimerController* clock = TimerController::_Instance()) clock->StopStrengthAdd();
    }
    engine::Preferences::SetInt("MyStrength", nowStrength);
}

int StrengthPanelController::GetPlayerMaxStrength(int madelLevelId) {
    const MadelLevelItem* row = LoadPlayerLevelXML::FindByMadelId(madelLevelId);
    return row ? row->maxStrength : 0;
}

int StrengthPanelController::SetMaxStrengthValue() {
    return GetPlayerMaxStrength(engine::Preferences::GetInt("MadelLevelId", 0));
}

void StrengthPanelController::ResetStatics() {
    Instance.Reset();
    nowStrength = 0;
    maxStrength = 0;
}

}  // namespace tumble

namespace tumble {

void StrengthPanelController::addStrengthNum(int n) {
    nowStrength = engine::Preferences::GetInt("MyStrength", 0) + n;
    engine::Preferences::SetInt("MyStrength", nowStrength);
}

}  // namespace tumble
