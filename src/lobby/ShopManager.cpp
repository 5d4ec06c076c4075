#include "lobby/ShopManager.h"

#include "core/ClassStatics.h"
#include "core/EventCenter.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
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

void ShopManager::SetGoldNum(int delta) { engine::Preferences::SetInt("Gold", engine::Preferences::GetInt("Gold") + delta); }

void ShopManager::SetCandy(int delta) {
    engine::Preferences::SetInt("Candy", engine::Preferences::GetInt("Candy") + delta);
    if (EventCenter* bus = EventCenter::instance.Get())
        bus->DispatchTrigger("changePrefsData", 19, engine::Preferences::GetInt("OwnedCandyCount") + delta);
}

void ShopManager::ResetStatics() { Instance.Reset(); }

}  // namespace tumble
