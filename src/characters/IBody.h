#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "characters/GameConstants.h"
#include "characters/MatchLinks.h"
#include "core/MatchStream.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Object;
class Animator;
class Collision;
}  // namespace engine

namespace tumble {

class Ragdoll;

/// The base of every character body (the player's Body, the bots' AIBody): what the arena, the
/// balls, the hit rules, the buffs, the bots and the HUD read and write on a body without knowing
/// its kind. Lives on the body's root, the sprung ball under the ragdoll.
///
/// Owned by its object; other components keep a Handle<IBody>, never a pointer across frames.
/// Abstract: each kind answers IsPlayerBody().
class IBody : public engine::Component {
public:
    using RoleState = GameConstants::RoleState;

    // Buff types the balls and the hit rules spend through TryConsumeBuff (numbered as the buff
    // system numbers them).
    static constexpr int kBuffPlatformColliderParry = 1;  ///< parries a thrown ball
    static constexpr int kBuffTowerColliderParry = 2;     ///< parries a cannon ball or a water pipe
    static constexpr int kBuffPlatformBulletBigger = 9;
    static constexpr int kBuffTowerBulletBigger = 10;
    static constexpr int kBuffChangeSpeed = 3;            ///< moves faster
    static constexpr int kBuffBulletCount = 11;           ///< more balls carried
    static constexpr int kBuffInvincible = 12;            ///< no hit counts
    static constexpr int kBuffPlatformBulletStick = 14;   ///< held balls are sticky
    static constexpr int kBuffTowerBulletStick = 15;

    ~IBody() override;

    engine::Handle<Ragdoll> ragdoll;
    bool onGround = false;          ///< stands on walkable ground this physics step
    bool isItemJump = false;        ///< spring pick-up: the jump request stays on
    bool isItemStand = false;       ///< immobilise pick-up
    bool isItemInvincible = false;  ///< invincibility pick-up
    bool isItemWhite = false;       ///< white-screen pick-up
    RoleState state = RoleState::Idle;
    engine::Handle<engine::Component> item;  ///< the pick-up item last applied (the arena's)
    engine::Handle<engine::Object> ring1;
    engine::Handle<engine::Object> ring2;
    engine::Handle<engine::Object> dragPlayer;  ///< character root of the body holding this one
    bool isDraging = false;                     ///< this body's hand holds another body
    /// The match's random stream, handed over by whoever spawns the body; the body's drives, the
    /// pick-ups it touches and the coins a hit on it pays draw from it.
    MatchStream matchDraws;
    /// What the body and its parts (its ragdoll, sensors, feet, controls and camera rig) ask of
    /// the match, handed over by whoever spawns the body (HandMatch); a body nobody handed a
    /// match answers as a stage without one.
    MatchLinks matchLinks;
    /// Hands the body the match it plays in. A ragdoll already hanging under the body (bound
    /// before the body was made) gets that match's contact rules now; one hung later gets them
    /// as it is built.
    void HandMatch(const MatchLinks& links);

    /// Balls carried, the held one included. Written only through AddBulletCount.
    int32_t bulletCount() const { return bulletCount_; }

    int32_t buffBulletCount = 0;  ///< extra ball capacity from the ball-count buff
    bool isBuffInvincible = false;
    bool isBuffShatterResistant = false;
    bool isBuffPlatformStick = false;
    bool isBuffTowerStick = false;
    int32_t buffSkinItemId = 0;
    engine::Handle<engine::Object> canCatch;  ///< the ball held overhead

    bool isLift() const { return _isLift; }
    void setIsLift(bool lift) { _isLift = lift; }

    bool isOnTower = false;
    bool isHitDown = false;
    std::vector<int32_t> CatchMap;  ///< ids of the balls taken, in taking order
    engine::Handle<engine::Object> guard;
    engine::Handle<engine::Object> spring;
    engine::Handle<engine::Object> slowspeed;
    engine::Handle<engine::Object> Invincible;
    engine::Handle<engine::Object> immobilized;
    bool isFirstStand = true;
    engine::Handle<engine::Object> LineRender;
    engine::Handle<engine::Animator> bodyAnim;
    engine::Handle<engine::Animator> headAnim;
    bool isFallDown = false;
    engine::Handle<engine::Component> myFootCollision;  ///< the tower pad's foot sensor, once the arena fits one
    int32_t maxBulletCount = 1;
    bool isGetDownTower = false;
    std::vector<int32_t> bulletBag;  ///< ball debug tool's queue of ball item ids

    /// The body whose hands hold this one, while some hand of a player body holds it; empty
    /// otherwise. Only player bodies get it (contact sensing writes it, the limb drive reads it).
    /// It lives on the base so that contact sensing needs no knowledge of the player's class.
    engine::Handle<IBody> grabbedByHuman;

    // Replaceable operations, in slot order. The base versions do nothing or return 0.
    virtual void setSpeedTip(const std::string& txt);
    /// The pick-up `pickUp` was taken and hands the body its speed term `changeSpeed`; null
    /// takes the pick-up's speed away.
    virtual void setSpeedAddition(engine::Component* pickUp, float changeSpeed);
    virtual void setSpeedAddition(float speed);
    virtual void resetSpeedAddition();
    virtual float getSpeedAddition();
    virtual void AddCoin(int num);
    virtual void CheckLift();

    // What the hit rules and the magic boxes do to a body of either kind: the player's body
    // answers from its own fields, the bots' body from theirs. The base answers as a body with
    // no state of its own: only the pick-up and buff flags count, and the actions do nothing.
    /// Hits do nothing: the kind's own invincibility, the pick-up's or the buff's.
    virtual bool IsHitInvincible() const { return isItemInvincible || isBuffInvincible; }
    /// The kind's own invincibility, cleared by its stand-up.
    virtual void SetInvincible(bool /*on*/) {}
    /// Stood up since the last spawn (only a standing body takes balls or meets unarmed ones).
    virtual bool IsStoodUp() const { return false; }
    virtual void SetStoodUp(bool /*on*/) {}
    virtual void SetInputDisabled(bool /*off*/) {}
    /// Pushed away along d (unit, horizontal part used), walk stopped, input off; the speed tip,
    /// the spring jump and the jump request are cleared.
    virtual void KnockBack(const engine::Vector3& /*d*/) {}
    /// Hides the held ball and the aim marker, releases the hands and swings the arms down.
    virtual void DropHeldBall() {}
    /// Both arms' reach to 0 and both grabs off.
    virtual void ReleaseHands() {}
    /// Undoes the immobilise pick-up's freeze.
    virtual void UnPetrify() {}
    /// A sticky ball caught the body: it goes limp and light, its drive stops, and it follows the
    /// ball until the ball ends.
    virtual void CaptureBy(const engine::Collision& /*contactWithBall*/) {}
    /// The ball counts as one that hit the body (not as dodged).
    virtual void AddColliderBall(int /*ballId*/) {}
    /// Spends one use of a live buff of that type and kind (timed when isContinued); false when
    /// the body has none. Only the player's body carries buffs.
    virtual bool TryConsumeBuff(int /*buffType*/, bool /*isContinued*/) { return false; }
    /// Whether a live buff of that type and kind ends now that a use ended away from its trigger
    /// point (the tower hold's end); false when the body has none.
    virtual bool CheckCanConceal(int /*buffType*/, bool /*isContinued*/) { return false; }
    /// The character root object this body belongs to (the one a ball's owner names): the
    /// nearest parent carrying a PlayerInfo.
    virtual engine::Object* RoleObject() const;
    /// Makes the held ball from scratch again (a special ball from a magic box replaced it).
    virtual void ReplaceHeldBall(int /*itemId*/) {}

    /// True for the player's kind of body. Contact sensing needs the distinction (only player
    /// grabs count as being held by a human) and cannot see the kinds' classes.
    virtual bool IsPlayerBody() const = 0;

    /// Gives the buff balls at match start: one fresh catch id and one ball per buffBulletCount.
    void InitBulletCount();
    /// Changes the ball count. A non-zero catchId already taken returns false and changes nothing.
    bool AddBulletCount(int num, int catchId, int itemId);
    /// The "isshow" flag of both skin animators (the invincibility blink), each when present.
    void SetBodyEffect(bool isShow);
    void ShowVertigo();
    void HideVertigo();

protected:
    IBody() = default;

    // Kind-specific parts of AddBulletCount and InitBulletCount. The player's body spends a use
    // of its ball-count buff, shows the count on the HUD and numbers buff balls from the match
    // controller; bots have no buff balls and no pips.
    /// A buff ball was spent (called after buffBulletCount was lowered).
    virtual void OnBuffBallSpent() {}
    /// bulletCount changed; the player shows it on the HUD ball pips.
    virtual void OnBulletCountChanged() {}
    /// Whether the match runs the ball debug tool (its ball bag is kept).
    virtual bool IsBallDebug() const { return false; }
    /// A fresh catch id for a buff ball (the match controller's next object id).
    virtual int NextCatchId() { return ++fallbackCatchId_; }

    bool _isLift = false;

private:
    int32_t bulletCount_ = 0;
    int fallbackCatchId_ = 10000;
};

}  // namespace tumble
