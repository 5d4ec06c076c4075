#pragma once
#include <memory>
#include <vector>

#include "characters/MatchLinks.h"
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace tumble {

class TowerMatch;

class LineController;
class TowerController;

/// The tower's aim marker: a blob on the ground on a ring around the tower, with the dotted
/// line from the cannon to it. The player's drag moves it; for a bot gunner it walks to the
/// nearest standing opponent in range (or a random point of its area) and fires on arrival.
/// The cannon balls land on `endPos`.
///
/// Owned by the tower's child "BlobShadowProjector". Main thread only.
class NewProjectorController : public engine::Component {
public:
    /// The match the stage handed this part (HandTowerMatch); not owned.
    std::weak_ptr<TowerMatch> towerMatch;
    engine::Handle<TowerController> towerController;
    engine::Handle<LineController> lineController;
    engine::Handle<engine::Object> ControlArea;
    engine::Handle<engine::Object> initPos;  ///< the start point and the marker's fixed height
    engine::Handle<engine::Object> pos1;     ///< sets the ring's inner radius
    engine::Handle<engine::Object> pos3;     ///< sets the ring's outer radius
    bool isStaticProjector = false;
    float minRadius = 0.0f;
    float maxRadius = 0.0f;
    engine::Handle<engine::Object> rp;  ///< the random-point area for a bot gunner without a target
    engine::Vector3 endPos{0.0f};
    engine::Vector3 initForward{0.0f};
    engine::Vector3 initRight{0.0f};
    engine::Handle<engine::Object> findPlayer;
    bool canNPCFire = false;
    engine::Handle<engine::Object> fireNPC;
    engine::Vector3 findFireToPos{0.0f};

    void Start() override;
    void Update() override;

    void setControlArea(engine::Object* area);
    void initControlAreaPos();
    void InitRadius();
    void resetInitPostion();
    engine::Vector3 getEndPos() const { return endPos; }
    void NPCFire(engine::Object* npc);
    /// The bot gunner's target: the nearest standing, living character other than the gunner,
    /// strictly between the two ring radii from the tower; null when none.
    engine::Object* checkNearPlayer() const;
    void CreateRandomPosition();

private:
    void SetEnd();
    void PlayerAims();
    void BotAims();
    void MoveToward(const engine::Vector3& aim);
    void Fire();
    engine::Routine Rearm();
};

/// The HUD's tower drag panel: the drag since it was last consumed moves the aim marker, the
/// lift of the finger (or the mouse button) fires.
///
/// Owned by the panel object; the drag is class-wide, as there is one panel.
class TowerControlPanel : public engine::Component,
                          public engine::ui::IPointerDownHandler,
                          public engine::ui::IDragHandler,
                          public engine::ui::IPointerUpHandler {
public:
    static engine::Vector3 InputDirection;
    static engine::Vector2 beginPos;
    static engine::Vector2 movePos;
    /// The match a shot is fired in, handed over by the tower's builder; a panel nobody handed a
    /// match fires nothing.
    MatchLinks matchLinks;

    void OnPointerDown(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;
    void OnPointerUp(engine::ui::PointerEventData& data) override;
    /// Consumes the drag: the next one starts from where this one was.
    static void Reset();
    /// The desktop's way onto the panel: WASD, the arrows or the first pad's left stick aim as a
    /// steady drag would, Return, K or pad B fire as the lift of the finger does. A finger on
    /// the panel takes precedence while it holds it.
    void Update() override;
    /// A finger still down when the panel hides does not hold the keys off next time.
    void OnDisable() override { fingerDown_ = false; }
    /// Panel units per frame a full key or stick deflection drags (the marker then moves
    /// kKeyAimUnits × 0.6 m per second).
    static constexpr float kKeyAimUnits = 9.0f;

private:
    engine::Vector2 Local(const engine::ui::PointerEventData& data) const;
    bool fingerDown_ = false;
};

/// The tower's battery: each thrown ball that hits it while the tower is manned takes control
/// time from the gunner once, scores for the thrower and, when the player hits a bot gunner,
/// pays the player gold.
///
/// Owned by the battery object. Main thread only.
class BatteryController : public engine::Component {
public:
    /// The match the stage handed this part (HandTowerMatch); not owned.
    std::weak_ptr<TowerMatch> towerMatch;
    std::vector<int> collisionIDs;  ///< balls already counted
    engine::Handle<TowerController> towerController;

    void OnCollisionEnter(const engine::Collision& collision) override;
    /// The gold of one hit on a bot gunner, from the mode's range (both ends included); paid at
    /// once, then shown flying from `from`.
    int PayBatteryGold(const engine::Vector3& from);
    /// The match's random stream, handed over by the scene builder.
    MatchStream draws;
    /// The mode played, handed by the scene builder: its table row sets the gold a hit pays.
    int mode = 1;
};

/// The cannon model's animation hook.
class CannonController : public engine::Component {
public:
    bool isFire = false;
    void onFinish() { isFire = false; }
};

}  // namespace tumble
