/*
 * Builds the gear panel's progress display in code: a dark backing, a horizontally filled bar
 * inside it, and the progress component on the backing object.
 */
#include "match/GearPanelBar.h"

#include "core/Names.h"
#include "core/ProgressController.h"
#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"

namespace tumble {

void AddGearPanelBar(engine::Object& gearPanel) {
    engine::Object* holder =
        engine::ui::CreateUiObject(names::kFallGearProgress, &gearPanel.transform(), {360.0f, 36.0f}, {0.0f, -60.0f});
    auto* back = holder->AddComponent<engine::ui::Image>();
    back->SetColor(engine::Color(0.08f, 0.1f, 0.22f, 0.72f));
    // Neither image takes raycasts, so touches reach whatever lies beneath.
    back->raycastTarget = false;
    // At 352 by 28 inside 360 by 36, the bar is 8 units smaller both ways, leaving the backing
    // visible as a rim.
    engine::Object* bar = engine::ui::CreateUiObject(names::kProgressBar, &holder->transform(), {352.0f, 28.0f});
    auto* fill = bar->AddComponent<engine::ui::Image>();
    fill->SetColor(engine::Color(1.0f, 0.78f, 0.12f, 1.0f));
    fill->raycastTarget = false;
    fill->type = engine::ui::Image::Type::Filled;
    fill->fillMethod = engine::ui::Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.0f);
    holder->AddComponent<ProgressController>();
}

}  // namespace tumble
