/*
 * Scores a fall into the trap zone for the body that set off the gear. An entering ball-named
 * object is traced to its character through its parents, while the scorer comes from the match
 * controller's validBody, which the gear tile's opening writes. The two are compared as objects,
 * then the scorer's row on the score board gains a point. Missing controller, owner, record or row
 * ends the handling without a score.
 */
#include "match/GearFloorTriggerController.h"

#include <string>

#include "characters/IBody.h"
#include "characters/PlayerInfo.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Collider.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/UIController.h"

namespace tumble {

namespace {
// The score entry of a character root; the player's is told by its flag, never by its name.
PlayerScore* EntryOf(const engine::Object* role, const PlayerInfo* info) {
    // The whole list is searched by role object first, so an exact match wins over the player
    // flag.
    for (const auto& entry : PlayerScoreController::scoreList)
        if (entry && entry->role.Get() == role) return entry.get();
    // A bot without a row must stop here: going on would give its point to the player's row.
    if (!info || info->isAI) return nullptr;
    for (const auto& entry : PlayerScoreController::scoreList)
        if (entry && entry->isPlayer) return entry.get();
    return nullptr;
}
}  // namespace

void GearFloorTriggerController::OnTriggerEnter(engine::Collider& other) {
    if (other.object().name() != names::kBallObject) return;
    GameController* game = GameController::Instance.Get();
    IBody* owner = game ? game->validBody.Get() : nullptr;
    if (!owner) return;
    PlayerInfo* ownerInfo = owner->RoleObject() ? owner->RoleObject()->GetComponent<PlayerInfo>() : nullptr;
    PlayerInfo* victimInfo = other.object().GetComponentInParent<PlayerInfo>();
    if (!ownerInfo || !victimInfo) return;
    // The same character, not the same name: a bot may carry the player's name.
    if (&ownerInfo->object() == &victimInfo->object()) return;
    PlayerScore* entry = EntryOf(&ownerInfo->object(), ownerInfo);
    if (!entry) return;
    entry->AddScore(1, nullptr);
    const bool player = !ownerInfo->isAI;
    engine::Log::Info("GearTrap", victimInfo->playerName + "被杀害者<----" + ownerInfo->playerName +
                                      (player ? "得分者<-------------->>" : "得分者<------------>>") +
                                      std::to_string(entry->score));
    // Bots score too, but the coin panel belongs to the player alone.
    if (player)
        if (UIController* hud = UIController::instance.Get()) hud->addCoinForCoinPanel(0);
}

}  // namespace tumble
