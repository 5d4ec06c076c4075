#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "characters/BodyBuffs.h"
#include "characters/RagdollBody.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
class Rigidbody;
}  // namespace engine

namespace tumble {

class BodyController;
class BodyMotion;
struct MatchSetup;
class ColliderController;
class Role;

/// The player's body, on the sprung ball under the ragdoll: once per physics step it runs the
/// limb drive on the input its controller holds, works out whether the body stands, slides,
/// falls or climbs, decides its state, limits how fast the segments may change speed and takes
/// a life when the body falls off the map. It also owns the spawn drop, the knock-back after a
/// hit and the stand-up after a knock-down.
///
/// Owned by the ball root object; `all` and `instance` hold handles, others keep a Handle<Body>.
/// Delayed work (stand-up follow-ups, input re-enable) runs as routines and delayed calls on
/// this component, in game time, and ends with it.
class Body : public RagdollBody {
public:
    /// The most recently enabled body.
    static engine::Handle<Body> instance;
    /// Every enabled body in order of enabling; the first is the player's for the match.
    static std::vector<engine::Handle<Body>> all;
    static void ResetStatics();

    engine::Vector3 targetLiftDirection{0.0f};  ///< lift direction for a held object
    engine::Handle<Role> player;
    engine::Handle<BodyController> controls;
    bool isClimbing = false;   ///< more than 0.5 m above where the current grab began
    engine::Vector3 grabStartPosition{0.0f};
    float lastFrameHit = 0.0f, thisFrameHit = 0.0f;
    engine::Handle<engine::Object> stageProp;
    bool isOnceDwon = false;          ///< a life was already taken for this fall
    int liftIndex = 0;
    std::string LastGroundName;
    engine::Vector3 lastPos{0.0f};

    /// The body's live buffs, made by the arena with the first of them; none before that.
    std::unique_ptr<BodyBuffs> buffs;

    /// What the lobby chose for this match, handed over by the match's spawner; a body built
    /// without one (development scenes, tests) plays as a player who bought nothing.
    std::shared_ptr<MatchSetup> matchSetup;
    const MatchSetup& setup() const;

    std::vector<int32_t> passBalls;      ///< ids of balls that came within 4 m, not our own
    std::vector<int32_t> colliderBalls;  ///< ids of balls that hit this body

    bool IsModelCopy() const override;
    bool IsClimbing() const override { return isClimbing; }
    engine::Vector3 LiftDirection() const override { return targetLiftDirection; }

    // Balls, throw and aim.
    /// Makes the next held ball while balls are carried; the arms follow isLift.
    void CheckLift() override;
    /// Throws the held ball towards the aim point, when the body stands and holds one.
    void ThrowCatch();
    void LayDownHands();
    void LiftHands();
    /// Hangs the held ball over the head, as a child of the character root.
    /// The aim point ahead of the body, the held ball's aim line and the marker.
    void CatchFirePos();
    /// Capacity from the match's ball count (at least 1); the HUD rebuilds its pips.
    void InitBulletMaxCount();
    /// The match-start buffs at GO: extra balls, invincibility and speed, then the ball count.
    void TryBuffWhenStartGame();

    // Buffs, asked of `buffs`.
    /// One use of the first live buff of the type and kind (timed or counted); false (and
    /// nothing changes) when the body has none.
    bool TryConsumeBuff(int type, bool isContinued) override;
    /// Whether that buff ends now that a use ended away from its trigger; false when none.
    bool CheckCanConceal(int type, bool isContinued) override;
    /// The balls this body dodged in the match (came within 4 m and did not hit it); the
    /// lifetime statistic "brushpasscount" grows by it.
    int CheckPassCount();
    /// modeScale of the enlarge row `v`; 0 without a row.
    float GetGameModelScale(int v) const;
    /// modeScale of the match's cannon level row; 1 without a row.
    float GetMainPlayerMaxScale() const;
    void CreateLineRender() {}
    /// Notes the balls in flight that came within 4 m (frame work).
    void CheckBallPass();
    /// The dotted line on the ground from the body to the tower (frame work).
    void DrawLineToTower();
    std::vector<engine::Vector3> linePoints;  ///< the tower line's points

    // The hit rules' view of this body (the rest is RagdollBody's, see IBody).
    void AddColliderBall(int ballId) override;
    engine::Object* RoleObject() const override;

protected:
    // The player's ball count shows on the HUD pips; buff balls and the debug bag follow the match.
    void OnBulletCountChanged() override;
    void OnBuffBallSpent() override;
    bool IsBallDebug() const override;
    int NextCatchId() override;

public:

    bool IsPlayerBody() const override { return true; }
    AbstractBodyController* Controller() const override;

    /// The pick-up's change of speed goes to the input controller. Defined beside the pick-ups,
    /// which know the item; the body only declares it.
    void setSpeedAddition(engine::Component* pickUp, float changeSpeed) override;
    void setSpeedAddition(float speed) override;
    void AddCoin(int num) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// The physics step.
    void FixedUpdate() override;
    /// The frame work: the ground ray.
    void Update() override;
    /// After the frame's other work: the gear tile under the body.
    void LateUpdate() override;
    /// Fills the map's gear tile while the body stands on it; stepping onto anything else
    /// empties the fill this body was making.
    void CheckMapGear();
    void CloseSlider();
    bool openSlider = false;  ///< this body is filling the gear tile
    static constexpr float kGearFillRate = 0.5f;  ///< fill per second of standing: 2 s fill the tile

    /// Finds the ragdoll, makes the drives, collects the rigid bodies and their masses.
    void Initialize();
    /// Drop-in spawn: starts where a free fall reaches pos after 4 s.
    using RagdollBody::SpawnAt;
    void SpawnAt(const engine::Object& spawnPoint, const engine::Vector3& offset);
    /// Knock-back after a hit; pos is the push direction, pos1 is not used.
    void SpawnAtCurrPos(const engine::Vector3& pos, const engine::Vector3& pos1);
    using RagdollBody::SpawnAtCurrPos;
    void At(const engine::Vector3& pos) { SetPosition(pos); }
    void OnInvincible();
    void InvincibleDisable();
    void deadPlayer();

protected:
    // The player's side of the shared step.
    void BeforeStep() override;
    void RunDrive() override;
    void AimRotations(engine::Quaternion& aim, engine::Quaternion& heldBall) const override;
    void AfterGroundRead() override;
    void FaceFirstLanding(bool standing) override;
    void OnFallStep() override;
    void OnAirborne() override;
    float InputRestoreDelay() const override { return 1.0f; }
    void AfterLimit() override;
    bool FallOff() override;
    void PutDownHands() override;
    void OnStoodUp() override;
    /// A new held ball from the factory, sized by the body's ball-size buffs; null without one.
    engine::Object* MakeHeldBall(int itemId) override;
    /// The swapped-in special ball spends no use of the bigger-ball buff.
    engine::Object* MakeReplacementBall(int itemId) override;

private:
    void UpdateClimbMeasure();
    void CountStatistic(const char* field);
    /// The horizontal way walked in the last physics step, into the match's and the lifetime
    /// distance.
    void CountMoveDistance();
    /// The held ball made for a lift or a stand-up spends a use of the bigger-ball buff; the
    /// special ball a magic box swaps in does not.
    engine::Object* MakeSizedBall(int itemId, bool spendBigger);
    void PlaceHeldBall() override;
    void MakeAimMarker();

    bool hadGrabbed_ = false;
    bool initialized_ = false;
};

}  // namespace tumble
