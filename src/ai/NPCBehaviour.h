#pragma once
#include <optional>

#include "ai/NPCActionLoader.h"
#include "ai/NPCAttackLoader.h"
#include "ai/NPCDodgeLoader.h"
#include "ai/NPCThrowLoader.h"
#include "ai/NPCTurretLoader.h"

namespace tumble {

/// The behaviour rows one bot looked up when its brain was made, kept for the bot's life. Any
/// of them may be missing: the brain then keeps its built-in defaults for that part (no action
/// row at all: the bot only fetches balls and keeps its plan; no throw row: its own throw bands;
/// no dodge row: it does not dodge).
struct NPCBehaviour {
    std::optional<NPCAction> action;
    std::optional<NPCAttack> attack;
    std::optional<NPCThrow> throwRow;
    std::optional<NPCDodge> dodge;
    std::optional<NPCTurret> turret;
};

}  // namespace tumble
