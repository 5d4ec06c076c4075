#pragma once
#include "ai/AIController1.h"
#include "engine/Handle.h"

namespace engine {
class Object;
}

namespace tumble {

class AIRole;
class TowerController;

/// The tower-mode brain (match mode 3): while the cannon tower is free the bot walks to the
/// tower pad to man it (action 2), fetches a ball (action 1) or attacks a player (action 3);
/// while somebody mans it, the bot mostly throws balls at the cannon "BatteryPao" (action 4) and
/// otherwise fetches or attacks. The chances come from the bot's turret row. It never dodges and
/// shows no response rings, and once the tower is gone (the floors fell) it starts no new plan.
///
/// A bot without a turret row has no candidates while the tower is free and fetches a ball
/// instead; while the tower is manned it throws at the cannon on 80 draws in 101 and otherwise
/// fetches. A free tower that offers no pad cannot be manned: the bot fetches a ball instead.
/// A bot that has reached the pad and fills it stays on it until the tower is manned (by itself,
/// once the pad is full); one that finds another body filling the pad plans anew. Re-planning is
/// bounded as the standard brain's is.
class AIController3 : public AIController1 {
public:
    /// m: in the walk back to the centre, a bot heading for the pad re-plans this near it.
    static constexpr float kPadReachWalkingBack = 3.0f;
    /// m: acting on the plan, a bot this near the pad re-plans, unless the pad records the bot
    /// itself as the body filling it.
    static constexpr float kPadReach = 0.3f;
    /// Without a turret row a manned tower is attacked when an integer drawn from 0 to 100
    /// inclusive is above this (80 chances in 101).
    static constexpr int kRowlessCannonDraw = 20;

    explicit AIController3(AIRole& bot, std::shared_ptr<engine::Random> draws = nullptr);
    /// Drives any character through `body` (stand-ins in tests).
    explicit AIController3(std::unique_ptr<BrainBody> body, std::shared_ptr<engine::Random> draws = nullptr);

    void DoUpdate() override;

    /// The cannon, found by name when the brain is made; empty when the stage has none.
    engine::Handle<engine::Object> BatteryPao;

protected:
    void RandomCheck() override;
    /// The candidates while the tower is free: [2], [1], [1, 3]; none without a turret row.
    void CheckCanAction() override;
    void DoCheck() override;
    /// The other players that are in, off the tower and standing.
    int CheckHasThrowPlayer() const;
    /// Action 2: the open pad while the tower is free.
    void CheckTower();
    /// Action 4: the cannon while the tower is manned.
    void CheckThrowTower();

    // The tower as the match shows it.
    /// The arena still has its tower (the match clears the flag when the floors fall).
    bool HasTower() const;
    const TowerController* Tower() const;
    bool Manned() const;
    static engine::Object* OpenPad();

private:
    void FindBattery();
    /// The pad records this bot's body as the one standing on it (filling it).
    bool PadIsMine(const engine::Object& pad) const;
    void WalkToPadWhileWalkingBack();
    void DoAttackPlayer();
    void DoAttackCannon();
};

}  // namespace tumble
