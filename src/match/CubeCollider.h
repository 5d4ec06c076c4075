#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Collision;
class Random;
class Object;
class Transform;
}  // namespace engine

namespace tumble {

class BallInfo;
class GameController;
class IBody;
class MatchSide;
class PlayerScore;
class UIController;

/// The contact rules of a character: the body's ball root and the ragdoll's head, trunk and arm
/// segments (head, chest, waist, hips, upper arms, forearms) carry one each, and on each contact it looks at the other object's tag and applies one
/// rule. An armed ball knocks the body down and costs a life (unless a parry buff takes it), an
/// unarmed one pushes a standing body over, a sticky ball captures it; a magic box hands out a
/// ball; a pick-up item gives a short effect; a coin is picked up; a falling water pipe hurts. A hit is decided here, on the
/// receiving side: the ball flies on, and the body stays invincible until it stands again, so one
/// ball counts once per body. Once the match is over no hit and no credit counts.
///
/// Owned by the part's object. `deadp` is a handle: the eliminated character may be gone by the
/// time its removal runs; each part keeps its own, so eliminations seen by different parts never
/// disturb each other. Each rule keeps the side of the match that attached it, and so the
/// match's answers, alive as long as it stands; a rule no match attached plays as if outside a match.
class CubeCollider : public engine::Component {
public:
    static constexpr const char* BALL_TAG = "ball";
    static constexpr const char* ITEM_TAG = "item";
    static constexpr const char* COIN_TAG = "coin";
    static constexpr const char* STAGEPROP_TAG = "stageProp";
    static constexpr const char* MAGICBOX_TAG = "magicbox";
    static constexpr const char* CANCATCH_TAG = "CanCatch";
    static constexpr const char* GUARD_TAG = "guard";
    static constexpr const char* WATERPIPE_TAG = "waterpipe";
    static constexpr const char* GROUND_TAG = "Ground";

    static constexpr float kRemovalDelay = 3.0f;  ///< s from an elimination to the removal
    static constexpr float kGoldFlight = 1.0f;    ///< s the coins fly to the counter

    engine::Handle<UIController> uiController;
    engine::Handle<engine::Object> m_stage;
    engine::Handle<engine::Object> slider;
    bool openSlider = false;
    engine::Handle<engine::Object> aideap;
    /// The role object of the character this part eliminated, until its removal.
    engine::Handle<engine::Object> deadp;

    /// The match whose hits this part counts; none on a part no match attached.
    std::shared_ptr<MatchSide> side;

    /// Puts a CubeCollider on the part unless it carries one, counting for `side`'s match.
    static void AttachTo(engine::Object& part, std::shared_ptr<MatchSide> side);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    /// Removes the character in deadp from the match; the player's removal ends it.
    void deadPlayer();
    /// The coins of a hit: they fly from the world point to the coin counter and are credited
    /// when they arrive. Their number is drawn from `draws`, the stream of the body hit.
    void AddGoldSystem(float x, float y, float z, engine::Random& draws);
    int randomGoldPlus(engine::Object* boom, engine::Random& draws);
    /// A world point as a point of the coin counter's panel (canvas units).
    engine::Vector2 worldToSceneToUIPos(float x, float y, float z);
    void destoy(engine::Object* boom, int goldnum);
    /// The coins' arrival: the new balance, `game`'s match gold, the rising text and the mission
    /// event. Independent of the part that saw the hit, which may be hidden by then.
    static void CreditGold(engine::Object* boom, int goldnum, GameController* game);
    void CloseSlider();
    /// A routine that waits `delaySeconds` of game time on the component that runs it and then
    /// runs `action`.
    static engine::Routine DelayToInvokeDo(std::function<void()> action, float delaySeconds);


private:
    /// The controller of the match this part counts for; none outside a match.
    GameController* Game() const;
    void PlayerBallHit(IBody& body, engine::Object& ballObject, const engine::Collision& collision);
    void BotBallHit(IBody& body, engine::Object& ballObject, const engine::Collision& collision);
    void UnarmedBall(IBody& body, engine::Object& ballObject);
    void StickyCapture(IBody& body, BallInfo& ball, const engine::Collision& collision);
    void MagicBox(IBody& body, engine::Object& box);
    /// A pick-up item touched by a standing body: its effect, the item's recycling and the
    /// body's pass through items until the effect ends.
    void BodyCollideItem(IBody& body, engine::Object& touched, bool isPlayer);
    /// The end of every pick-up effect of the body, whichever item began it.
    static void EndItemEffects(IBody& body);
    void WaterPipe(IBody& body);
    void Eliminate(IBody& body);
    void HitTip(const BallInfo& ball, const IBody& victim, int type);
};

}  // namespace tumble
