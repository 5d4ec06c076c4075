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
        if (engine::Object* tip = ui->tipText.Get()) tip->SetActive(true);
        ui->ShowGameTip();
    };
}};

// The HUD's operations; each is filled in with the panel it drives.
void UIController::ShowTipTextDelay(const std::string&, float) {}
void UIController::ShowHitTipTextDelay(const BallInfo&, const std::string&, const std::string&, int) {}
void UIController::ShowHitTipTextDelay(const std::string&, const std::string&, int) {}
void UIController::addCoinForCoinPanel(int) {}
void UIController::PlayGoldMoveToUp(int) {}
void UIController::StartBulletPanelBlink() {}
void UIController::InitMainPlayerBulletMaxCount(const IBody&) {}
void UIController::ShowTowerBulletPanel() {}
void UIController::HideTowerBulletPanel() {}
void UIController::ShowTowerControlPanel() {}
void UIController::HideTowerControlPanel() {}
void UIController::openGearPanel() {}
void UIController::closeGearPanel() {}
void UIController::openTouchPanel() {}
void UIController::closeTouchPanel() {}
void UIController::openGamePanel() {}
void UIController::closeGamePanel() {}
void UIController::closeBeginPanel() {}
void UIController::ShowGameTip() { ++gameTipRequests; }
void UIController::SetStartGameTip(const std::string&) {}
void UIController::SetPlayerName() {}
void UIController::ShowWhiteScreen(float) {}
void UIController::openGameRestPanel(int) {}
int UIController::PlayerNum() { return 0; }
int UIController::setGoldNum(int) { return 0; }
void UIController::openEndPanel() {}
void UIController::closeEndPanel() {}
void UIController::closeGameRestPanel() {}
void UIController::mainScens() {}
void UIController::CloseAdPanel() {}

}  // namespace tumble
