#include "engine/ui/PanelKeys.h"

#include "engine/ActiveList.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

namespace {

/// Depth first in draw order; `found` ends as the last shown panel.
void Visit(Transform& t, bool blocks, PanelKeys*& found) {
    Object& o = t.object();
    if (!o.activeSelf()) return;
    if (auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled())
        blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    if (!blocks) return;
    if (auto* keys = o.GetComponent<PanelKeys>(); keys && keys->isActiveAndEnabled()) found = keys;
    for (Transform* child : t.children()) Visit(*child, blocks, found);
}

}  // namespace

PanelKeys::PanelKeys() { JoinActiveList(ActiveList<PanelKeys>::Instance()); }

PanelKeys* PanelKeys::Topmost() {
    // Most scenes have no shown panel at all: skip the walk over the interface then.
    if (ActiveList<PanelKeys>::Instance().empty()) return nullptr;
    PanelKeys* found = nullptr;
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) Visit(canvas->transform(), true, found);
    return found;
}

void PanelKeys::OnEnable() { shownAt_ = Time::unscaledTime(); }

bool PanelKeys::Quiet() const { return quietSeconds > 0.0f && Time::unscaledTime() - shownAt_ < quietSeconds; }

bool PanelKeys::Dispatch(EditKey key) {
    PanelKeys* panel = Topmost();
    if (!panel) return false;
    // In its first moment the panel keeps the keys from the game under it and presses nothing;
    // the space bar stays the game's unless the panel has a check box, as below.
    if (panel->Quiet()) return key != EditKey::Backspace && (key != EditKey::Space || panel->check);
    switch (key) {
    case EditKey::Enter:
        if (Button* b = panel->main.Get()) b->Press();
        break;
    case EditKey::Escape:
        if (Button* b = panel->back.Get()) b->Press();
        break;
    case EditKey::Space:
        // The space bar is also a game key (the jump): only a panel with a check box takes it.
        if (Toggle* t = panel->check.Get()) {
            PointerEventData click;
            t->OnPointerClick(click);
            return true;
        }
        return false;
    case EditKey::Backspace: return false;
    }
    return true;
}

}  // namespace engine::ui
