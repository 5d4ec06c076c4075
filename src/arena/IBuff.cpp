/*
 * Holds what buffs share: the remaining time or count, the panel that displays it, and lookups
 * from the target to its parts. LoadBody has to come first, since the panel choice and the lookups
 * go through that body. ShowBuffPanel finds the panel's widgets, and ConsumeTime then refreshes
 * the text as time runs down.
 */
#include "arena/IBuff.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/MatchLinks.h"
#include "characters/Body.h"
#include "characters/BodyController.h"
#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Numbers.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tumble {

namespace {

// Null when either the path or the component is absent, which callers take as nothing to draw.
template <class T>
T* Child(engine::Object& panel, const char* path) {
    engine::Transform* t = panel.transform().Find(path);
    return t ? t->object().GetComponent<T>() : nullptr;
}

}  // namespace

void IBuff::LoadBody(IBody* target) { body = target; }

bool IBuff::ConsumeTime(float pass) {
    info.time -= pass;
    UpdateBuffPanel();
    // The smallest positive float serves as the limit, so this is true once the time is zero or
    // negative.
    return info.time < std::numeric_limits<float>::denorm_min();
}

std::string IBuff::TimeText(float seconds) {
    // Ties go to the even tenth (0.25 s shows 0.2s), as the panel always counted.
    const double tenths = std::nearbyint(static_cast<double>(seconds) * 10.0);
    return engine::Numbers::FormatFloat(static_cast<float>(tenths / 10.0)) + "s";
}

void IBuff::ShowOwnPanel() {
    // A buff keeps the chip it was given: its later refreshes and its hiding touch no other's.
    if (buffPanel) ShowBuffPanel(buffPanel.Get());
    else if (const IBody* target = body.Get()) ShowBuffPanel(PadMatch::Of(target->matchLinks).BuffChip());
}

void IBuff::ShowBuffPanel(engine::Object* panel) {
    if (!panel) return;
    buffPanel = panel;
    panel->SetActive(true);
    showIcon = Child<engine::ui::Image>(*panel, names::kBuffIcon);
    showValue = Child<engine::ui::Text>(*panel, names::kBuffValuePath);
    showDes = Child<engine::ui::Text>(*panel, names::kBuffDesPath);
    // Without a sprite for this icon the chip keeps the picture it had.
    if (engine::ui::Image* icon = showIcon.Get())
        if (PrefabTemplates::SpritePtr sprite = PrefabTemplates::GetBuffIcon(info.icon)) icon->SetSprite(*sprite);
    if (engine::ui::Text* des = showDes.Get()) des->SetText(info.des);
    UpdateBuffPanel();
}

void IBuff::UpdateBuffPanel() {
    std::string text;
    if (info.time > std::numeric_limits<float>::denorm_min()) {
        text = TimeText(info.time);
    } else {
        // Once no time is left the panel shows the count, if this buff has one. The clamp is
        // written back to info, so a negative count is stored as 0 too.
        info.value = std::max(0.0f, info.value);
        if (ShowsCount()) text = engine::Numbers::FormatFloat(info.value);
    }
    if (engine::ui::Text* value = showValue.Get()) value->SetText(text);
}

void IBuff::HideBuffPanel() {
    if (engine::Object* panel = buffPanel.Get()) panel->SetActive(false);
}

// Null for a target that is not a Body, and Controls then returns null as well.
Body* IBuff::PlayerBody() const { return dynamic_cast<Body*>(body.Get()); }

AbstractBodyController* IBuff::Controls() const {
    Body* b = PlayerBody();
    return b ? b->controls.Get() : nullptr;
}

PlayerInfo* IBuff::Info() const {
    IBody* b = body.Get();
    return b ? b->GetComponentInParent<PlayerInfo>() : nullptr;
}

}  // namespace tumble
