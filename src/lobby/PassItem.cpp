/*
 * Dresses one card of the mode list and turns a click on it into a match start. Start fills in
 * picture and name and looks up the chooser; PClick then checks the lock and hands the mode to
 * that chooser, which does the remaining checks.
 */
#include "lobby/PassItem.h"

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/ShopManager.h"
#include "lobby/ScrollViewController.h"

namespace tumble {

void PassItem::Start() {
    engine::Transform& t = transform();
    if (t.childCount() > 1)
        if (auto* image = t.GetChild(1)->object().GetComponent<engine::ui::Image>())
            if (auto sprite = engine::Assets::Load<engine::Sprite>(names::kModeSpritePrefix + std::to_string(passIndex)))
                image->SetSprite(*sprite);
    if (t.childCount() > 2)
        if (auto* text = t.GetChild(2)->object().GetComponent<engine::ui::Text>()) text->SetText(passName);
    engine::Object* chooser = engine::Object::Find(names::kScrollView);
    controller = chooser ? chooser->GetComponent<ScrollViewController>() : nullptr;
}

void PassItem::PClick() {
    ScrollViewController* chooser = controller.Get();
    if (!chooser) {
        engine::Log::Warn("ModeChooser", "list item " + std::to_string(passIndex) + " finds no mode chooser");
        return;
    }
    // A card starts only what the mode chooser would let the player pick.
    if (ShopManager::IsModeLocked(passIndex)) {
        // Leaving here keeps the chooser's selectIndex as it was; with no hub the refusal is just
        // logged.
        if (ShopManager* hub = ShopManager::Instance.Get()) hub->ShowModeLockedTip(passIndex);
        engine::Log::Info("ModeChooser", "mode " + std::to_string(passIndex) + " is locked: its card starts nothing");
        return;
    }
    // SetItemStage stores the index and runs onConfirm(0) at once, so too little strength can
    // still stop the start.
    chooser->selectItem(&object());
    chooser->SetItemStage(passIndex);
}

}  // namespace tumble
