#include "lobby/ShopItemInfo.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "lobby/ShopItemController.h"
#include "lobby/ShopManager.h"
#include "lobby/ShopStagePropController.h"

namespace tumble {
namespace {
engine::Object* ChildOf(const engine::Object* o, int index) {
    engine::Transform* t = o ? o->transform().GetChild(index) : nullptr;
    return t ? &t->object() : nullptr;
}

ShopStagePropController* Shop(const engine::Handle<engine::Object>& layout) {
    engine::Object* o = layout.Get();
    return o ? o->GetComponent<ShopStagePropController>() : nullptr;
}
}  // namespace

void ShopItemInfo::Start() { shopStageController = engine::Object::Find(names::kShopLayoutPath); }

engine::Object* ShopItemInfo::InUseMark() const { return ChildOf(ChildOf(&object(), 0), 0); }
engine::Object* ShopItemInfo::NewMark() const { return ChildOf(ChildOf(&object(), 1), 0); }
engine::Object* ShopItemInfo::Cover() const { return ChildOf(&object(), 2); }
engine::Object* ShopItemInfo::SelectFrame() const { return ChildOf(&object(), 3); }

void ShopItemInfo::SetItemtoShowView() {
    if (!sopItem) return;
    auto& fresh = GameData::newPropList;
    fresh.erase(std::remove(fresh.begin(), fresh.end(), sopItem->ItemId), fresh.end());
    // Third looks have no trials; they are picked at once like any other look, or page 3
    // could show them but never sell or wear them.
    int trialLeft = 0;
    if (sopItem->type == 1) trialLeft = engine::Preferences::GetInt("StageModeTimes");
    else if (sopItem->type == 2) trialLeft = engine::Preferences::GetInt("PlayerModeTimes");
    else if (sopItem->type != 3) return;
    if (trialLeft < 2) {
        ChooseMode();
        return;
    }
    // A trial of this kind is running: picking another item ends it, so ask first.
    if (ShopManager* hub = ShopManager::Instance.Get()) hub->OpenChooseChangeMode(&object());
}

void ShopItemInfo::ChooseMode() {
    if (!shopStageController) shopStageController = engine::Object::Find(names::kShopLayoutPath);
    ShopStagePropController* shop = Shop(shopStageController);
    if (!shop || !sopItem) return;
    shop->SetModeShow(sopItem, &object());
    if (engine::Object* frame = SelectFrame()) frame->SetActive(true);
    const ShopItemController* grid = ShopItemController::Instance.Get();
    if (!grid || grid->m_page != 4) return;
    // The bag holds only owned items, so a pick there is worn at once.
    static constexpr const char* kEquipKeys[] = {"MyStageMode", "MyPlayerMode", "MyBallMode"};
    if (sopItem->type >= 1 && sopItem->type <= 3) engine::Preferences::SetInt(kEquipKeys[sopItem->type - 1], sopItem->ItemId);
}

}  // namespace tumble
