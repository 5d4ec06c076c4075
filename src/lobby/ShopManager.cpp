#include "lobby/ShopManager.h"

#include "core/ClassStatics.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "lobby/ShopItemInfo.h"
#include "lobby/ShopStagePropController.h"
#include "engine/ui/Text.h"

namespace tumble {

engine::Handle<ShopManager> ShopManager::Instance;
static const ClassStatics::Registrar kStaticsShopManager{"ShopManager", &ShopManager::ResetStatics};

namespace {
constexpr const char* kHideTip = "HideTip";
}

void ShopManager::Awake() {
    Instance = this;
    RegisterInvokable(kHideTip, [this] {
        if (engine::Object* panel = tipPanel.Get()) panel->SetActive(false);
    });
}

void ShopManager::ShowTipTextDelay(const std::string& tip, float seconds) {
    CancelInvoke(kHideTip);
    if (engine::ui::Text* text = tipText.Get()) text->SetText(tip);
    if (engine::Object* panel = tipPanel.Get()) panel->SetActive(true);
    Invoke(kHideTip, seconds);
}

void ShopManager::visibleSettingView() {
    if (engine::Object* view = settingView.Get()) view->SetActive(true);
}

void ShopManager::visibleMissonView() {
    if (engine::Object* view = missonView.Get()) view->SetActive(true);
}

void ShopManager::OpenAwardPanel() {
    ++awardOpens;
    if (engine::Object* panel = awardPanel.Get()) panel->SetActive(true);
}

void ShopManager::OpenShopPanel() {
    engine::Object* panel = ShopPanel.Get();
    if (!panel) return;
    panel->SetActive(true);
    if (auto* shop = panel->GetComponent<ShopStagePropController>()) shop->openView();
    if (engine::Object* begin = BeginPanel.Get()) begin->SetActive(false);
}

void ShopManager::CloseShopPanel() {
    if (engine::Object* panel = ShopPanel.Get()) panel->SetActive(false);
    if (engine::Object* begin = BeginPanel.Get()) begin->SetActive(true);
}

void ShopManager::OpenChooseChangeMode(engine::Object* tile) {
    ChooseItem = tile;
    if (engine::Object* panel = choosePanel.Get()) panel->SetActive(true);
}

void ShopManager::SureShowChange() {
    engine::Object* tile = ChooseItem.Get();
    ShopItemInfo* info = tile ? tile->GetComponent<ShopItemInfo>() : nullptr;
    if (info && info->sopItem) {
        // The trial ends here for good: its stored old item is dropped too, so the menu's
        // preview cannot bring it back over the item chosen now.
        if (info->sopItem->type == 2) {
            engine::Preferences::SetInt("PlayerModeTimes", 0);
            engine::Preferences::SetInt("OldPlayerMode", 0);
        } else if (info->sopItem->type == 1) {
            engine::Preferences::SetInt("StageModeTimes", 0);
            engine::Preferences::SetInt("OldStageMode", 0);
        }
        info->ChooseMode();
    }
    if (engine::Object* panel = choosePanel.Get()) panel->SetActive(false);
}

void ShopManager::CloseChooseChangView() {
    if (engine::Object* panel = choosePanel.Get()) panel->SetActive(false);
}

void ShopManager::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
