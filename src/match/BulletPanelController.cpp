#include "match/BulletPanelController.h"

#include "core/PrefabTemplates.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tumble {

namespace {
std::shared_ptr<engine::Sprite> PipSprite(const PrefabTemplates::SpritePtr& cached, const char* path) {
    return cached ? cached : engine::Assets::Load<engine::Sprite>(path);
}
}  // namespace

void BulletPanelController::UpdateCount(int count) {
    const auto full = PipSprite(PrefabTemplates::bulleticon, names::kBulletIconSprite);
    const auto empty = PipSprite(PrefabTemplates::bulletbox, names::kBulletBoxSprite);
    int i = 0;
    for (engine::ui::Image* image : object().GetComponentsInChildren<engine::ui::Image>(true)) {
        const auto& sprite = i < count ? full : empty;
        image->SetSprite(sprite ? *sprite : engine::Sprite{});
        ++i;
    }
}

void BulletPanelController::ShowSlots(int slots) {
    // The old slots go at once, so the pips counted next see only the new ones.
    engine::Transform& panel = object().transform();
    while (panel.childCount() > 0) {
        engine::Object& old = panel.GetChild(0)->object();
        old.SetActive(false);
        old.transform().SetParent(nullptr, false);
        engine::Object::Destroy(&old);
    }
    const PrefabTemplates::Template tpl =
        PrefabTemplates::BulletBg ? PrefabTemplates::BulletBg : PrefabTemplates::Template(names::kBulletBgTemplate);
    for (int i = 0; i < slots; ++i) tpl.Instantiate(&panel);
    // The row is as wide as its slots, so a row anchored at its centre stays centred.
    auto* grid = GetComponent<engine::ui::GridLayoutGroup>();
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (grid && rect) rect->SetSizeDelta(grid->PreferredSize());
}

}  // namespace tumble
