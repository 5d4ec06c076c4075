#include "match/UIController.h"

#include "characters/MatchHooks.h"
#include "core/ClassStatics.h"

namespace tumble {

engine::Handle<UIController> UIController::instance;
static const ClassStatics::Registrar kStaticsUIController{"UIController", [] {
    UIController::instance.Reset();
}};
static const MatchHooks::Installer kHooksUIController{[](MatchHooks& h) {
    h.showGameTip = [] {
        UIController* ui = UIController::instance.Get();
        if (!ui) return;
        if (engine::Object* tip = ui->gameTipText.Get()) tip->SetActive(true);
        ui->ShowGameTip();
    };
}};

}  // namespace tumble
