#include "characters/PlayerInfo.h"

#include <algorithm>

#include "characters/IBody.h"
#include "characters/Ragdoll.h"
#include "engine/Object.h"

namespace tumble {

void PlayerInfo::PlayMode(int mode) {
    endlessLives_ = mode == 1 || mode == 3;
    if (endlessLives_) _life = 99;
}

Ragdoll* PlayerInfo::FindRagdoll() const {
    engine::Transform* second = transform().GetChild(1);
    if (!second) return nullptr;
    engine::Transform* first = second->GetChild(0);
    return first ? first->object().GetComponent<Ragdoll>() : nullptr;
}

void PlayerInfo::SetPlayerName(const std::string& name) {
    // Bots are named by their roster through the ragdoll directly.
    if (!human) return;
    playerName = name;
    if (Ragdoll* r = FindRagdoll()) r->setName(name);
}

void PlayerInfo::SetLifeImageVisible() {
    if (EndlessLives()) return;
    if (Ragdoll* r = FindRagdoll()) r->setLifeVisible();
}

int PlayerInfo::deadLife() {
    // A character already out has no life left to lose: the count stops at 0.
    _life = std::max(0, _life - 1);
    isAlive = _life > 0;
    if (Ragdoll* r = FindRagdoll()) r->setLifeNum(_life);
    return _life;
}

}  // namespace tumble
