/*
 * Builds the score board as a column of rows, each made of a name text and a child that holds one
 * icon per place. Names are left empty and icons off; the returned handles let the score code fill
 * them in later, relying on the order of rows and icons.
 */
#include "match/ScoreBoard.h"

#include <string>

#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Image.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"

namespace tumble {

std::vector<engine::Handle<engine::Object>> ScoreBoard::Build(engine::Transform& parent) {
    constexpr float kRowHeight = 40.0f;
    constexpr float kIconSize = 32.0f;
    std::vector<engine::Handle<engine::Object>> rows;
    for (int i = 0; i < kRows; ++i) {
        // Rows are named from 1 but placed from 0: i = 2 gives "Row3" at y = -80, two row heights
        // below the first.
        engine::Object* row = engine::ui::CreateUiObject("Row" + std::to_string(i + 1), &parent, {220.0f, kRowHeight},
                                                         {0.0f, -kRowHeight * static_cast<float>(i)});
        auto* text = row->AddComponent<engine::ui::Text>();
        text->supportRichText = false;
        text->fontSize = 24;
        text->alignment = engine::ui::TextAnchor::MiddleLeft;
        // The icons sit left of the name; one place icon per position, only one shown at a time.
        engine::Object* icons = engine::ui::CreateUiObject("Icons", &row->transform(), {kIconSize, kIconSize},
                                                           {-110.0f - kIconSize, 0.0f});
        // No position is passed for the icons, so they share one spot inside their holder.
        for (int place = 1; place <= kRows; ++place) {
            engine::Object* icon = engine::ui::CreateUiObject("Place" + std::to_string(place), &icons->transform(),
                                                              {kIconSize, kIconSize});
            auto* image = icon->AddComponent<engine::ui::Image>();
            image->preserveAspect = true;
            // The icons are display only and must not take clicks.
            image->raycastTarget = false;
            // Each place has its own badge, so a row reads its place at a glance.
            if (auto sprite = engine::Assets::Load<engine::Sprite>(names::kPlaceIconSpritePrefix + std::to_string(place)))
                image->SetSprite(*sprite);
            icon->SetActive(false);
        }
        rows.emplace_back(row);
    }
    return rows;
}

}  // namespace tumble
