#include "match/BulletPanelController.h"

#include "core/PrefabTemplates.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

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

}  // namespace tumble
