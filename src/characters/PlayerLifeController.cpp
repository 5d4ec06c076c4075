#include "characters/PlayerLifeController.h"

#include <algorithm>

#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tumble {

void PlayerLifeController::InitBlood() {
    if (isInit) return;
    isInit = true;
    const PlayerInfo* info = GetComponentInParent<PlayerInfo>();
    const int lives = info ? info->Life() : 0;
    lifeNum = totalLife = lives;
    if (lives <= 0) return;
    // The registry's pip; a scene that carries no registry (a development scene) takes the same
    // template by its path.
    const PrefabTemplates::Template pipTemplate = PrefabTemplates::PlayerBlood
                                                      ? PrefabTemplates::PlayerBlood
                                                      : PrefabTemplates::Template(names::kPlayerBloodTemplate);
    for (int i = 0; i < lives; ++i) {
        engine::Object* copy = pipTemplate.Instantiate(&transform());
        if (!copy) return;
        engine::Transform& t = copy->transform();
        const engine::Vector3 own = t.localPosition();
        // Centred on the tag: an odd count puts the middle pip at 0, an even one straddles it.
        const float x = 2.0f * offsetX * (static_cast<float>(i) - static_cast<float>(lives - 1) / 2.0f);
        t.SetLocalPosition(engine::Vector3(x, own.y, own.z));
        if (engine::Transform* pip = t.GetChild(0)) listlife.emplace_back(&pip->object());
    }
}

void PlayerLifeController::SetLifeNum(int n) {
    lifeNum = n;
    SetPlayerLifeNum(n);
}

void PlayerLifeController::SetPlayerLifeNum(int t) {
    const int keep = std::max(t, 0);
    for (int i = totalLife - 1; i >= keep; --i)
        if (i < static_cast<int>(listlife.size()))
            if (engine::Object* pip = listlife[static_cast<size_t>(i)].Get()) pip->SetActive(false);
}

}  // namespace tumble
