/*
 * Fills the function slots of LanguageTool::widgets, through which the localisation pass lists,
 * reads and changes texts and images while holding them only as engine::Component. Each slot that
 * takes a component casts it back to its widget class and does nothing to one of another class.
 */
#include "scenes/InterfaceBindings.h"

#include "core/LanguageTool.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tumble {
namespace {

// Copies pointer by pointer, because a vector of W* does not convert to a vector of Component*.
template <class W>
std::vector<engine::Component*> AllOf() {
    std::vector<engine::Component*> out;
    for (W* w : engine::World::FindAll<W>(true)) out.push_back(w);
    return out;
}

}  // namespace

void InstallInterfaceBindings() {
    using engine::ui::Image;
    using engine::ui::Text;
    LocalisedWidgets& w = LanguageTool::widgets;
    w.texts = [] { return AllOf<Text>(); };
    // A component that is not a Text reads as an empty string, just like a Text with nothing in
    // it.
    w.getText = [](engine::Component& c) {
        auto* t = dynamic_cast<Text*>(&c);
        return t ? t->text() : std::string();
    };
    w.setText = [](engine::Component& c, const std::string& value) {
        if (auto* t = dynamic_cast<Text*>(&c)) t->SetText(value);
    };
    // Every font name maps to the one CJK font, so the font path only names it.
    w.setFont = [](engine::Component& c, const std::string& fontPath) {
        if (auto* t = dynamic_cast<Text*>(&c); t && !fontPath.empty()) t->fontName = fontPath;
    };
    w.images = [] { return AllOf<Image>(); };
    w.imageOf = [](engine::Object& o) -> engine::Component* { return o.GetComponent<Image>(); };
    w.setSprite = [](engine::Component& c, std::shared_ptr<engine::Sprite> sprite) {
        // A null sprite still replaces the picture, with a default-made Sprite.
        if (auto* i = dynamic_cast<Image*>(&c)) i->SetSprite(sprite ? *sprite : engine::Sprite{});
    };
}

}  // namespace tumble
