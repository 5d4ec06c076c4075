#pragma once
#include "engine/Component.h"

namespace engine::ui {

/// Group settings for an interface subtree: alpha multiplies every graphic below, a
/// non-interactable group makes every Selectable below non-interactable, and without
/// blocksRaycasts the graphics below take no hits. Groups above combine unless
/// ignoreParentGroups. Owned by its object.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;  ///< 0..1
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

}  // namespace engine::ui
