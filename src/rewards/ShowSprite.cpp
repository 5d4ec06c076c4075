/*
 * Puts an asset's sprite on a UI image, falling back to a sprite that carries just the path.
 */
#include "rewards/ShowSprite.h"

#include <memory>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace tumble {

void ShowSprite(engine::ui::Image& image, const std::string& path) {
    if (std::shared_ptr<engine::Sprite> sprite = engine::Assets::Load<engine::Sprite>(path)) {
        image.SetSprite(*sprite);
        return;
    }
    // Nothing but the name is set; the rest keeps its defaults.
    engine::Sprite named;
    named.name = path;
    image.SetSprite(named);
}

void ShowSprite(engine::Object* o, const std::string& path) {
    if (auto* image = o ? o->GetComponent<engine::ui::Image>() : nullptr) ShowSprite(*image, path);
}

}  // namespace tumble
