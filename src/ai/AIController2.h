#pragma once
#include <memory>
#include <optional>

#include "ai/AIController1.h"
#include "ai/NPCGearLoader.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/Routine.h"

namespace engine {
class Object;
}

namespace tumble {

/// The gear-mode brain (match mode 4): besides fetching balls (action 1) and attacking players
/// (action 3) as the standard brain does, the character may walk onto the armed gear tile and
/// stand there a while (action 5), which sets the map's trap off. Its chance to choose the tile
/// and the length of its stay come from one gear row, drawn when it enters the action. On its
/// way and while it stands there it side-steps flying balls and unarmed players; this brain
/// shows no response rings.
///
/// Fetching and choosing the tile hand over to each other when one has nothing to offer; a
/// hand-over that finds nothing either keeps the current plan, so they never call each other
/// without end.
class AIController2 : public AIController1 {
public:
    /// m, measured across the floor: this near the tile the character stands on it.
    static constexpr float kOnTile = 0.5f;

    explicit AIController2(AIRole& bot, std::shared_ptr<engine::Random> draws = nullptr);
    explicit AIController2(std::unique_ptr<BrainBody> body, std::shared_ptr<engine::Random> draws = nullptr);
    ~AIController2() override;

    void DoUpdate() override;

    /// The gear row of the current walk to the tile and stay on it.
    std::optional<NPCGear> currentNature;
    float stayTime = 0.0f;  ///< s spent on the tile in the current stay
    /// The flying ball found at the start of the current stay.
    engine::Handle<engine::Object> stayCheckBall;
    /// The stay-check routine of the current stay (run on the character's root).
    engine::RoutineHandle stayCheck;

protected:
    void RandomCheck() override;
    void CheckCanAction() override;
    void DoCheck() override;
    void CheckCanCatch() override;
    void CheckGear();
    /// Move state 5: the stay on the gear tile.
    void OnGearTile() override { OnTile(); }
    /// Action 5: the walk to the gear tile; any other unknown action waits for the next plan.
    void OtherAction() override;
    /// The gear brain's attack tells its ball watch in the log.
    void AttackNote(const char* line) override;

private:
    void ToTile();
    void OnTile();
    void StopStayCheck();
    engine::Routine StayCheck(float seconds);
    /// The side-step from a flying ball: its horizontal velocity turned a quarter turn.
    void SideStepBall(const engine::Object& ball);
    /// The walk input of another character.
    static engine::Vector3 WalkInputOf(const Character& c);
    /// Distance across the floor from the character to the tile, or -1 without a tile.
    float TileDistance() const;
    engine::Component* RoutineOwner() const;

    bool natureDrawn_ = false;  ///< the re-plan running now drew currentNature
    bool stayCheckStarted_ = false;
    bool handingOver_ = false;  ///< fetching and the tile are handing over to each other
};

}  // namespace tumble
