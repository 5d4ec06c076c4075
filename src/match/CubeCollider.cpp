/*
 * Applies the match rules when a body part touches something. OnCollisionEnter finds the body
 * above the part and uses the other object's tag to pick the handler for balls, pick-ups, coins,
 * magic boxes or water pipes. The hit handlers take a life and then knock the body down or call
 * Eliminate, which leaves the removal to deadPlayer after a delay. Several parts share one body,
 * so its flags decide whether a further touch still counts, and the controller's isFirstHitDown
 * and isFirstBlood must be read before a hit sets them. Item effects and gold finish in coroutines
 * hosted, where possible, on longer-lived objects.
 */
#include "match/CubeCollider.h"
#include "match/MatchContext.h"

#include "arena/GuardController.h"
#include "arena/PropDataLoader.h"
#include "arena/PropFactory.h"
#include "arena/SlowSpeedFollow.h"
#include "arena/SpeedItem.h"

#include <algorithm>
#include <memory>

#include "characters/FingerTouch.h"
#include "characters/IBody.h"
#include "match/MatchSide.h"
#include "characters/MobileAction.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollBody.h"
#include "characters/Role.h"
#include "characters/RoleCameraController.h"
#include "core/AudioController.h"
#include "core/GameData.h"
#include "core/GameModel.h"
#include "core/LanguageAutoSet.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "match/MatchBots.h"
#include "records/MatchSetup.h"
#include "records/StatisticalDataManager.h"
#include "records/Wallet.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CatchManager.h"
#include "match/MagicBoxController.h"
#include "match/MagicBoxDataLoader.h"
#include "match/GameController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/StagePropRule.h"
#include "match/UIController.h"
#include "match/HelpUiController.h"
#include "records/MatchSetup.h"

namespace tumble {

// Each rule gets a shared reference, so the side lives at least as long as any part that still
// holds it. The side must already be owned by a shared_ptr, or shared_from_this throws.
void MatchSide::addHitRule(engine::Object& part) { CubeCollider::AttachTo(part, shared_from_this()); }

using engine::Vector3;
using RoleState = GameConstants::RoleState;

namespace {

constexpr const char* kTag = "CubeCollider";
constexpr const char* kDeadPlayer = "deadPlayer";
constexpr int kTipKnockedDown = 1;
constexpr int kTipEliminated = 2;
constexpr int kSoundThrownHit = 3;
constexpr int kSoundCannonHit = 7;
constexpr int kSoundMagicBox = 11;
constexpr int kSoundLanding = 29;

// Without a controller the match counts as still running, so touches keep their effect.
bool MatchOver(const GameController* game) { return game && game->gameState() == RoundState::GameOver; }

// RaiseMissionCounter is handed the new total, not the step, which is why the current total is
// read first.
void CountMission(MissionCounter counter) { RaiseMissionCounter(counter, MissionCounterTotal(counter) + 1); }

void Sound(int index, engine::Object* at) {
    if (AudioController* audio = AudioController::instance.Get()) audio->PlayAudioAtGameScene(index, at);
}

RoundPlayerDataInfo* RoundData(GameController* game) { return game ? &game->roundPlayerDataInfo : nullptr; }

PlayerInfo* InfoOf(const engine::Object* role) { return role ? role->GetComponent<PlayerInfo>() : nullptr; }

// The player's role is the one character root that is not a bot: its record says so, or it
// carries the player's Role.
bool IsPlayerRole(const engine::Object* role) {
    if (!role) return false;
    if (const PlayerInfo* info = InfoOf(role)) return !info->isAI;
    return role->GetComponent<Role>() != nullptr;
}

// Empty when there is no role or no record, so a tip about a ball whose owner has left shows no
// name for it.
std::string NameOf(const engine::Object* role) {
    const PlayerInfo* info = InfoOf(role);
    return info ? info->playerName : std::string();
}

// A body without a record has no lives to lose: it is knocked down, never eliminated.
int LivesLeft(const IBody& body) {
    const PlayerInfo* info = InfoOf(body.RoleObject());
    return info ? info->Life() : 1;
}

// Callers read the result as the lives left after the hit. The 1 for a body without a record
// matches LivesLeft and sends it to the knock-down branch.
int LoseLife(IBody& body) {
    PlayerInfo* info = InfoOf(body.RoleObject());
    return info ? info->deadLife() : 1;
}

void Vibrate() {
    if (MobileAction* shaker = MobileAction::instance.Get()) shaker->StartShake();
}

// Points from the ball to the body, so the push leads away from the hit: a body at (3, 0, 0) and a
// ball at (1, 0, 0) give (1, 0, 0).
Vector3 PushDirection(const IBody& body, const engine::Object& ball) {
    return engine::Math3::Normalized(body.transform().position() - ball.transform().position());
}

// Takes no life; the caller settles that first and comes here only with at least one left.
void KnockDown(IBody& body) {
    body.state = RoleState::Spawning;
    body.isHitDown = true;
}

}  // namespace

// Reuses a rule the part already has, because two on one part would each handle the same collision
// and take two lives. Calling it again only moves the part to another side.
void CubeCollider::AttachTo(engine::Object& part, std::shared_ptr<MatchSide> side) {
    CubeCollider* rule = part.GetComponent<CubeCollider>();
    if (!rule) rule = part.AddComponent<CubeCollider>();
    rule->side = std::move(side);
}

// Null without a side or once the controller is gone, so each caller has to test the result.
GameController* CubeCollider::Game() const { return side ? side->parts.game.Get() : nullptr; }

// Eliminate invokes deadPlayer by this name, so the registration has to come before the first hit.
void CubeCollider::Awake() { RegisterInvokable(kDeadPlayer, [this] { deadPlayer(); }); }

// Looks up the HUD parts and the stage once. In training, or without a controller, the handles
// stay empty and the methods that use them do nothing with them.
void CubeCollider::Start() {
    if (GameData::IsNewPlayerHelp) return;
    const GameController* game = Game();
    if (!game) return;
    if (engine::Object* canvas = game->canvas.Get()) uiController = canvas->GetComponent<UIController>();
    if (UIController* hud = uiController.Get())
        if (engine::Object* panel = hud->gamePanel.Get())
            if (engine::Transform* s = panel->transform().Find("Slider")) slider = &s->object();
    // Any other rad gives a null name and leaves m_stage empty.
    const char* stage = game->rad == 1 ? "map1" : game->rad == 2 ? "map2" : game->rad == 3 ? "map3" : nullptr;
    if (stage) m_stage = engine::Object::Find(stage);
}

// The rule sits on single parts, so the body is searched for upwards and one ball can arrive here
// several times, once for each part it meets. The tags exclude one another: the first that matches
// decides the handler.
void CubeCollider::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    engine::Object& other = *collision.gameObject;
    IBody* body = GetComponentInParent<IBody>();
    if (!body) return;
    // The gunner's stand-in on the tower is a picture of the character, not the character: it
    // has no lives of its own and takes nothing.
    if (const auto* ragdollBody = dynamic_cast<const RagdollBody*>(body); ragdollBody && ragdollBody->IsModelCopy())
        return;
    const bool player = body->IsPlayerBody();
    const std::string& tag = other.tag();

    if (tag == BALL_TAG) {
        // Once the match is over nothing that hits counts: the results stay as they were saved.
        if (MatchOver(Game())) return;
        if (player) PlayerBallHit(*body, other, collision);
        else BotBallHit(*body, other, collision);
    } else if (tag == ITEM_TAG) {
        // Pick-ups, magic boxes and CANCATCH_TAG balls act on a standing body only, while coins
        // and water pipes work in any posture.
        if (body->IsStoodUp()) BodyCollideItem(*body, other, player);
    } else if (tag == COIN_TAG) {
        // Several parts may touch one coin in the same step: it is picked up once.
        if (other.IsDestroying()) return;
        body->AddCoin(1);
        engine::Object::Destroy(&other);
    } else if (tag == MAGICBOX_TAG) {
        // In training bots are kept from the box, which leaves it to the player.
        if (body->IsStoodUp() && (player || !GameData::IsNewPlayerHelp)) MagicBox(*body, other);
    } else if (tag == CANCATCH_TAG) {
        if (!MatchOver(Game()) && body->IsStoodUp()) UnarmedBall(*body, other);
    } else if (tag == WATERPIPE_TAG) {
        if (!MatchOver(Game())) WaterPipe(*body);
    } else if (tag == STAGEPROP_TAG) {
        StagePropTouched(*body, other);
    } else if (tag == GUARD_TAG) {
        // The landing guard takes this part's fall speed; it steps aside only for its own body,
        // so a character dropping in beside another cannot take the other's guard away.
        if (auto* guard = other.GetComponent<GuardController>(); guard && (!guard->body || guard->body.Get() == body))
            guard->CloseCollider();
        // The fall speed is cleared even when the guard belongs to another body and stays in
        // place.
        if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetVelocity(engine::Vector3(0.0f));
    } else if (tag == GROUND_TAG) {
        if (player) Sound(kSoundLanding, &body->object());
    }
}

// The callers check that the ball still has an owner; the victim's name may be empty if it carries
// no record.
void CubeCollider::HitTip(const BallInfo& ball, const IBody& victim, int type) {
    UIController* hud = UIController::instance.Get();
    if (!hud) return;
    hud->ShowHitTipTextDelay(ball, NameOf(ball.belongTo.Get()), NameOf(victim.RoleObject()), type);
}

// Marks the body and its score entry at once but leaves the role in the player lists until
// deadPlayer runs, so CatchManager still counts it among the cast until then. deadp carries the
// role across the delay.
void CubeCollider::Eliminate(IBody& body) {
    body.state = RoleState::Dead;
    engine::Object* role = body.RoleObject();
    deadp = role;
    if (PlayerScore* entry = PlayerScoreController::EntryOf(role)) entry->isAlive = false;
    Invoke(kDeadPlayer, kRemovalDelay);
}

// Handles an armed ball on the player in a fixed order: invincibility, own ball, petrifaction,
// sticky capture, then the life. A sticky capture returns early, so it costs no life, gives the
// owner no score and sets no invincibility.
void CubeCollider::PlayerBallHit(IBody& body, engine::Object& ballObject, const engine::Collision& collision) {
    // Comes before all the checks, so the object is hidden even when the player is invincible or
    // the ball is the player's own.
    if (engine::Object* prop = engine::Object::Find(names::kStageProperty); prop && GameController::playerHandStatus == 3) {
        prop->SetActive(false);
        GameController::playerHandStatus = 1;
        engine::Log::Info(kTag, "碰撞合导致消失");
    }
    BallInfo* ball = ballObject.GetComponent<BallInfo>();
    const engine::Object* owner = ball ? ball->belongTo.Get() : nullptr;
    // Checked before the owner: the player's own ball counts as a lucky escape too.
    if (body.IsHitInvincible()) {
        AddStatistic("lukycount", 1);
        if (RoundPlayerDataInfo* round = RoundData(Game())) round->roundlukycount += 1;
        return;
    }
    if (owner && owner == body.RoleObject()) return;
    AddStatistic("hitedcount", 1);
    if (body.isItemStand) {
        body.UnPetrify();
        body.isItemStand = false;
    }
    // Noted ahead of the sticky branch, so a ball that captures the player is recorded too.
    if (ball) body.AddColliderBall(ball->objectId);
    GameController* game = Game();
    const int roller = ball ? ball->rollerType : 0;
    if (roller == BallInfo::kThrownBall) {
        if (ball->IsSticky()) {
            StickyCapture(body, *ball, collision);
            return;
        }
        body.ShowVertigo();
        Vibrate();
        body.KnockBack(PushDirection(body, ballObject));
        body.resetSpeedAddition();
        // The hit that takes the last life counts the body out, whatever state a sticky ball's
        // capture left it in (Dead, yet still in the match); a body with no life left to take
        // was counted out by whatever took it.
        int life = LivesLeft(body);
        // Taken before LoseLife to tell a last life lost now from one lost earlier. From 1 life
        // the hit leaves 0 and Eliminate runs; from 0 neither branch below runs, so the body is
        // not eliminated twice.
        const bool hadLife = life >= 1;
        // The buff saves the life but not the fall: with 1 life and the buff, life stays 1 and the
        // player is knocked down. Without it the same hit eliminates.
        if (!body.TryConsumeBuff(IBody::kBuffPlatformColliderParry, false)) life = LoseLife(body);
        Sound(kSoundThrownHit, game && game->playerInfo ? &game->playerInfo->object() : body.RoleObject());
        body.DropHeldBall();
        body.ReleaseHands();
        body.SetStoodUp(false);
        if (life >= 1) {
            KnockDown(body);
            if (owner) HitTip(*ball, body, kTipKnockedDown);
        } else if (hadLife) {
            if (game) game->isFirstBlood = true;
            Eliminate(body);
            if (owner) HitTip(*ball, body, kTipEliminated);
        }
    } else if (roller == BallInfo::kCannonBall) {
        if (ball->IsSticky()) {
            StickyCapture(body, *ball, collision);
            return;
        }
        body.ShowVertigo();
        Vibrate();
        body.DropHeldBall();
        body.KnockBack(PushDirection(body, ballObject));
        body.ReleaseHands();
        body.SetStoodUp(false);
        body.resetSpeedAddition();
        // Cannon balls use up a different buff from thrown ones. It is consumed even if the body
        // has no life left to protect.
        const bool parried = body.TryConsumeBuff(IBody::kBuffTowerColliderParry, false);
        const Ragdoll* rag = body.ragdoll.Get();
        Sound(kSoundCannonHit, rag ? &rag->object() : &body.object());
        int life = LivesLeft(body);
        const bool hadLife = life >= 1;
        if (!parried) life = LoseLife(body);
        if (life >= 1) {
            // Reads isFirstHitDown before the end of the method sets it; set earlier, the flag
            // would hide the very hit that should count as the first.
            if (game && !game->isFirstHitDown) AddStatistic("firsthitedcount", 1);
            KnockDown(body);
            if (owner) HitTip(*ball, body, kTipKnockedDown);
        } else if (hadLife) {
            // The same order matters here: the statistic needs the flag as it was before this
            // elimination.
            if (game && !game->isFirstBlood) AddStatistic("firsteliminatedcount", 1);
            if (game) game->isFirstBlood = true;
            Eliminate(body);
            if (owner) HitTip(*ball, body, kTipEliminated);
        }
    } else {
        // A ball of any other rollerType costs no life and scores nothing; it only makes the body
        // invincible and marks the first hit.
        body.SetInvincible(true);
        if (game) game->isFirstHitDown = true;
        return;
    }
    // Reached by parried hits as well, so the thrower scores even when the buff saved the life.
    if (PlayerScore* entry = PlayerScoreController::EntryOf(owner)) entry->AddScore(1, ball);
    body.SetInvincible(true);
    if (game) game->isFirstHitDown = true;
}

// Follows the player's order with three differences: an invincible bot is passed over without a
// statistic, parry buffs are not asked for, and a hit by the player can pay gold. The player's
// statistics and missions move only when the ball's owner is the player.
void CubeCollider::BotBallHit(IBody& body, engine::Object& ballObject, const engine::Collision& collision) {
    if (body.IsHitInvincible()) return;
    BallInfo* ball = ballObject.GetComponent<BallInfo>();
    const engine::Object* owner = ball ? ball->belongTo.Get() : nullptr;
    if (owner && owner == body.RoleObject()) return;
    const bool byPlayer = IsPlayerRole(owner);
    const int roller = ball ? ball->rollerType : 0;
    GameController* game = Game();
    // Given before the sticky test: a sticky ball that catches a bot earns its coins too. In the
    // tower mode only the cannon's hits pay.
    const int mode = game ? game->context->mode() : 1;
    // In mode 3 a thrown ball pays nothing and a cannon ball pays; in mode 1 both do. Without a
    // controller mode 1 is assumed.
    if (byPlayer && (mode != 3 || roller == BallInfo::kCannonBall)) {
        const Vector3 at = ballObject.transform().position();
        AddGoldSystem(at.x, at.y, at.z, body.matchDraws.Draws());
    }
    if (body.isItemStand) {
        body.UnPetrify();
        body.isItemStand = false;
    }
    if (roller == BallInfo::kThrownBall || roller == BallInfo::kCannonBall) {
        const bool cannon = roller == BallInfo::kCannonBall;
        if (ball->IsSticky()) {
            StickyCapture(body, *ball, collision);
            return;
        }
        body.ShowVertigo();
        // As for the player: the hit that takes the last life counts the bot out, captured or not.
        const bool hadLife = LivesLeft(body) >= 1;
        // No buff is consulted, so each hit that gets this far costs a life: from 2 lives the bot
        // is knocked down with 1 left, from 1 it is eliminated.
        const int life = LoseLife(body);
        Sound(cannon ? kSoundCannonHit : kSoundThrownHit, body.RoleObject());
        // Counts the hit itself, whether it knocks the bot down or eliminates it.
        if (byPlayer)
            if (RoundPlayerDataInfo* round = RoundData(Game())) (cannon ? round->bestfirecount : round->bestthrowcount) += 1;
        if (life >= 1) {
            // Needs the player's cannon ball and a match without an earlier hit-down, so it has to
            // be tested before the flag is set at the end.
            if (cannon && byPlayer && game && !game->isFirstHitDown) AddStatistic("firstbloodcount", 1);
            KnockDown(body);
            if (owner) HitTip(*ball, body, kTipKnockedDown);
        } else if (hadLife) {
            if (cannon && byPlayer && game && !game->isFirstBlood) AddStatistic("firsteliminatecount", 1);
            if (game) game->isFirstBlood = true;
            if (byPlayer) {
                AddStatistic("eliminatecount", 1);
                if (RoundPlayerDataInfo* round = RoundData(Game())) round->besteliminatecount += 1;
                CountMission(MissionCounter::EliminateCount);
            }
            Eliminate(body);
            if (owner) HitTip(*ball, body, kTipEliminated);
        }
        body.DropHeldBall();
        body.ReleaseHands();
        // Bots also lose their input here, which the player's handler does not do.
        body.SetInputDisabled(true);
        body.SetStoodUp(false);
        body.isItemJump = false;
        body.KnockBack(PushDirection(body, ballObject));
    } else {
        body.SetInvincible(true);
        if (game) game->isFirstHitDown = true;
        return;
    }
    body.resetSpeedAddition();
    // The throw and fire counts depend on the score entry: a player without one gets neither the
    // statistic nor the mission step.
    if (PlayerScore* entry = PlayerScoreController::EntryOf(owner)) {
        entry->AddScore(1, ball);
        if (byPlayer) {
            const bool cannon = roller == BallInfo::kCannonBall;
            AddStatistic(cannon ? "firecount" : "throwcount", 1);
            CountMission(cannon ? MissionCounter::FireCount : MissionCounter::ThrowCount);
        }
    }
    body.SetInvincible(true);
    if (game) game->isFirstHitDown = true;
}

// A lighter rule than for an armed ball: it takes a life and pushes, but gives the owner no score
// or gold, shows no tip and consults no parry buff.
void CubeCollider::UnarmedBall(IBody& body, engine::Object& ballObject) {
    // A held ball has no flight: only a ball just thrown pushes a body over.
    if (!ballObject.GetComponent<CatchController>()) return;
    const BallInfo* ball = ballObject.GetComponent<BallInfo>();
    const engine::Object* owner = ball ? ball->belongTo.Get() : nullptr;
    if (owner && owner == body.RoleObject()) return;
    const bool player = body.IsPlayerBody();
    if (body.IsHitInvincible()) {
        if (player) {
            AddStatistic("lukycount", 1);
            if (RoundPlayerDataInfo* round = RoundData(Game())) round->roundlukycount += 1;
        }
        return;
    }
    // Only the player's touches are recorded, and only after invincibility has been ruled out.
    if (player && ball) body.AddColliderBall(ball->objectId);
    if (body.isItemStand) {
        body.UnPetrify();
        body.isItemStand = false;
    }
    const Vector3 d = PushDirection(body, ballObject);
    const int life = LoseLife(body);
    Sound(kSoundThrownHit, &body.object());
    if (life <= 0) Eliminate(body);
    else body.state = RoleState::Spawning;
    body.KnockBack(d);
    body.resetSpeedAddition();
    body.SetInvincible(true);
}

// Hands the body to the ball instead of hurting it. massPlayerList remembers who is dragged, so
// that CatchController::ReleaseDragged can let them go when the ball ends; a body missing from the
// list would not be released.
void CubeCollider::StickyCapture(IBody& body, BallInfo& ball, const engine::Collision& collision) {
    const bool player = body.IsPlayerBody();
    RoleCameraController* camera = nullptr;
    if (player) {
        if (const engine::Object* role = body.RoleObject())
            if (const Role* r = role->GetComponent<Role>()) camera = r->cameraController.Get();
        // A camera that already follows a ball keeps the player with that ball.
        if (camera && camera->follow) return;
    }
    // Comes after the camera test, so a player already dragged by one ball is not attached to a
    // second.
    body.CaptureBy(collision);
    ball.isMass = true;
    ball.massPlayerList.emplace_back(&body.object());
    if (!player) return;
    // Only the player's capture changes the round state; a dragged bot leaves the match running as
    // it was.
    if (GameController* game = Game()) game->updateGameState(RoundState::StickyDrag);
    if (camera) camera->follow = &ball.object();
}

// Chooses between a special ball and the box's plain one, gives it to the body and then shuts the
// box. Every refusal returns before the collider is disabled, which leaves the box open to the
// next touch.
void CubeCollider::MagicBox(IBody& body, engine::Object& box) {
    const bool player = body.IsPlayerBody();
    const bool training = GameData::IsNewPlayerHelp;
    BallInfo* info = box.GetComponent<BallInfo>();
    if (!info) return;
    // Several parts may touch the box in the step it opens: only the first takes from it.
    if (const auto* collider = box.GetComponent<engine::BoxCollider>(); collider && !collider->enabled()) return;
    // The player standing where a box comes back has not walked into it. Bots never stand there:
    // a box comes back away from them.
    if (const auto* watcher = box.GetComponentInParent<MagicBoxController>();
        player && watcher && watcher->CameBackUnderPlayer())
        return;
    if (player && training) {
        if (HelpUiController* help = HelpUiController::instance.Get()) help->CloseTips1();
        Sound(kSoundMagicBox, &body.object());
    }
    engine::Random& random = info->draws.Draws();
    const MagicBoxDataInfo* row = MagicBoxDataLoader::GetMagicBoxDataInfo(MagicBoxDataLoader::kMatchRow);
    // Drawn on each opening, even without a table row; a second draw follows only for a special
    // ball. Changing the number or order of draws shifts everything later taken from the same
    // stream.
    const float r = PropDataLoader::RandomBelowOne(random);
    // Training, and a match without a controller, use the list of stage 1.
    const int stage = training ? 1 : (Game() ? Game()->rad : 1);
    const std::vector<BallProbability>* specials = nullptr;
    if (row)
        if (const auto it = row->probabilityMap.find(stage); it != row->probabilityMap.end()) specials = &it->second;
    // Without the table's row or a list for this stage the box hands out its own plain ball.
    const bool special = specials && r < row->magicboxprobability;
    // The comparison is strict: with a probability of 0.3, a draw of 0.2 gives a special ball and
    // a draw of exactly 0.3 the plain one.
    if (special) {
        // A special ball gets a new id, while the plain ball below takes over the box's own.
        const int id = CatchManager::NextObjectId();
        const int itemId = MagicBoxDataLoader::Draw(*specials, PropDataLoader::RandomBelowOne(random));
        // Nothing drawn: no ball, the box stays closed and touchable.
        if (itemId == 0) return;
        // The result is not looked at, so a special draw opens the box even if the body cannot
        // carry more.
        body.AddBulletCount(1, id, itemId);
        if (body.canCatch) body.ReplaceHeldBall(itemId);
        if (engine::Object* held = body.canCatch.Get())
            if (BallInfo* drawn = held->GetComponent<BallInfo>()) drawn->drawnSpecial = true;
    } else if (!body.AddBulletCount(1, info->objectId, -1)) {
        // A refused plain ball leaves the box shut, its collider on and the counters untouched.
        return;
    }
    // A box counts as taken whenever it opens for the player, full hands or not: the box is gone
    // either way, and the take-balls mission counts boxes taken, not balls carried.
    if (player) {
        // Placed after both ways out, so a box that stayed shut is not counted.
        AddStatistic("takeballcount", 1);
        // The training's plain ball still counts for the daily mission; its special one does not.
        if (!training || !special) CountMission(MissionCounter::BestTakeCount);
        if (!training)
            if (RoundPlayerDataInfo* round = RoundData(Game())) round->besttakecount += 1;
    }
    // This is the mark tested at the top of the method. CatchManager::ResetPosition enables the
    // collider again when the box returns.
    if (auto* collider = box.GetComponent<engine::BoxCollider>()) collider->SetEnabled(false);
    if (engine::Animator* anim = box.GetComponentInParent<engine::Animator>())
        anim->SetInteger(names::kMagicBoxAnimation, 1);
    // The brain re-plans after a plain ball only.
    // A bot's brain hears that its bot took a ball from a box.
    if (GameController* game = Game(); !player && !special && game)
        if (engine::Object* role = body.RoleObject()) game->bots->OnMagicBox(*role);
    Sound(kSoundMagicBox, &body.object());
}

namespace {

// A copy of an item effect for `body`, replacing (and removing) one the body still had from an
// earlier item of the same kind, so no effect object outlives the effects' end.
void PutEffect(engine::Handle<engine::Object>& field, const PrefabTemplates::Template& effect, engine::Object* follow,
               const Vector3& at) {
    // The old copy is destroyed and the field emptied before the new one is made, so a failed
    // instantiation leaves an empty handle and not a stale one.
    if (engine::Object* old = field.Get()) engine::Object::Destroy(old);
    field.Reset();
    engine::Object* copy = effect.Instantiate(at, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (!copy) return;
    // With a null follow the copy gets no target from here; the spring is placed this way.
    if (follow)
        if (auto* follower = copy->GetComponent<SlowSpeedFollow>()) follower->floow = follow;
    field = copy;
}

void AddSpeedParticles(IBody& body, bool play) {
    const Ragdoll* rag = body.ragdoll.Get();
    engine::ParticleSystem* particles = rag ? rag->addspeed.Get() : nullptr;
    if (!particles) return;
    if (play) particles->Play();
    else particles->Stop();
}

}  // namespace

// Applies the effect chosen by the item's type, changes the speed, takes the item off the stage
// and starts one timer that undoes it all. Body flags and effect objects are set here and cleared
// together in EndItemEffects, so a new effect needs its counterpart there.
void CubeCollider::BodyCollideItem(IBody& body, engine::Object& touched, bool isPlayer) {
    SpeedItem* item = touched.GetComponentInParent<SpeedItem>();
    if (!item) return;
    // Has to precede the switch, which reads item->type after this call.
    item->randomType(body);
    // Stops the other parts of the body from taking the same item again while its effect lasts;
    // EndItemEffects empties body.item.
    if (body.item.Get() == item) return;
    if (isPlayer) AddStatistic("getpropbuffcount", 1);
    engine::Log::Info(kTag, "pick-up type " + std::to_string(item->type) + " taken by " +
                               (isPlayer ? std::string("the player") : NameOf(body.RoleObject())));
    const std::string tip = item->propInfo ? LanguageAutoSet::GetLangBySource(item->propInfo->name) : std::string();
    engine::Object* at = &body.object();
    const Vector3 here = body.transform().position();
    switch (item->type) {
        case 1:
            body.setSpeedTip(tip);
            AddSpeedParticles(body, true);
            if (isPlayer) AddStatistic("fastbuff", 1);
            Sound(14, at);
            break;
        case 2:
            body.setSpeedTip(tip);
            PutEffect(body.slowspeed, PrefabTemplates::SlowSpeedPrefab, at, here);
            if (isPlayer) AddStatistic("slowbuff", 1);
            Sound(15, at);
            break;
        case 3:
            body.setSpeedTip(tip);
            body.isItemJump = true;
            PutEffect(body.spring, PrefabTemplates::SpringPrefab, nullptr, here);
            if (isPlayer) AddStatistic("jumpbuff", 1);
            Sound(2, at);
            break;
        case 4:
            PutEffect(body.immobilized, PrefabTemplates::immobilized, at, here);
            body.setSpeedTip(tip);
            // Only a RagdollBody can be petrified, but isItemStand is set for every body, and the
            // ball handlers clear it when a hit breaks the effect.
            if (auto* frozen = dynamic_cast<RagdollBody*>(&body)) frozen->Petrified();
            body.isItemStand = true;
            Sound(6, at);
            break;
        case 5: {
            const Ragdoll* rag = body.ragdoll.Get();
            // The shield is tied to the hips when the ragdoll has them and to the body object
            // otherwise.
            engine::Object* hips = rag ? rag->partHips.transform.Get() : nullptr;
            PutEffect(body.Invincible, PrefabTemplates::Invincible, hips ? hips : at, hips ? hips->transform().position() : here);
            body.setSpeedTip(tip);
            body.isItemInvincible = true;
            Sound(28, at);
            break;
        }
        case 6:
            body.setSpeedTip(tip);
            // A bot gets the tip, the sound and the speed change but no white screen, since the
            // screen belongs to the player.
            if (isPlayer) {
                body.isItemWhite = true;
                if (UIController* hud = UIController::instance.Get()) hud->ShowWhiteScreen(item->effectTime);
            }
            Sound(1, at);
            break;
        default:
            break;
    }
    // Runs for every type, also for one without a case in the switch.
    body.setSpeedAddition(item, item->getChangeSpeed());
    PrefabTemplates::ItemBoom.Instantiate(item->transform().position(), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    PropFactory* factory = PropFactory::instance.Get();
    if (factory) {
        // The item goes back to the factory, and the body stays on its close list until
        // EndItemEffects removes it.
        factory->ResetPosition(item->object());
        factory->AddCloseList(body);
    }
    // Whatever the type, the effect ends after its time: every item effect of the body goes. The
    // factory keeps the time, as it lasts the whole match: a routine on this part would end
    // unfinished when the body is hidden meanwhile, leaving it frozen or shielded for good.
    engine::Handle<IBody> taker(&body);
    engine::Component* timer = factory ? static_cast<engine::Component*>(factory) : this;
    timer->StartCoroutine(DelayToInvokeDo(
        [taker] {
            if (IBody* b = taker.Get()) EndItemEffects(*b);
        },
        item->effectTime));
}

// Clears the effects of every type without asking which one ran, so the timer needs to know only
// the body. Resetting body.item lets the same item be taken again.
void CubeCollider::EndItemEffects(IBody& body) {
    body.item.Reset();
    for (engine::Handle<engine::Object>* effect : {&body.spring, &body.immobilized, &body.slowspeed, &body.Invincible})
        if (engine::Object* o = effect->Get()) {
            engine::Object::Destroy(o);
            effect->Reset();
        }
    body.isItemJump = false;
    FingerTouch::Jump = false;
    body.isItemStand = false;
    body.UnPetrify();
    body.isItemInvincible = false;
    body.isItemWhite = false;
    body.resetSpeedAddition();
    AddSpeedParticles(body, false);
    body.setSpeedTip("");
    if (PropFactory* factory = PropFactory::instance.Get()) factory->RemoveCloseList(body);
}

// The action is taken by value, so it is kept in the coroutine frame during the wait; a reference
// would dangle once the caller's temporary is gone.
engine::Routine CubeCollider::DelayToInvokeDo(std::function<void()> action, float delaySeconds) {
    co_await engine::WaitForSeconds(delaySeconds);
    action();
}

// A pipe hit has no ball and so no owner; the credit goes to the controller's validBody. The
// victim's life is settled first, so a match without such a body still applies the hit.
void CubeCollider::WaterPipe(IBody& victim) {
    if (victim.IsHitInvincible()) return;
    int life = InfoOf(victim.RoleObject()) ? InfoOf(victim.RoleObject())->Life() : 1;
    // The order of the conditions matters: a bot loses a life without its buff being asked for. A
    // player with 2 lives and the buff keeps 2; without it 1 is left.
    if (!victim.IsPlayerBody() || !victim.TryConsumeBuff(IBody::kBuffTowerColliderParry, false)) life = LoseLife(victim);
    if (life <= 0) Eliminate(victim);
    else KnockDown(victim);
    victim.SetInvincible(true);
    // Training ends here: the hit counts, but there is no score, tip or gold.
    if (GameData::IsNewPlayerHelp) return;

    GameController* game = Game();
    IBody* credited = game ? game->validBody.Get() : nullptr;
    if (!credited) return;
    engine::Object* creditedRole = credited->RoleObject();
    PlayerScore* entry = PlayerScoreController::EntryOf(creditedRole);
    PlayerScore* victimEntry = PlayerScoreController::EntryOf(victim.RoleObject());
    const int type = victim.IsPlayerBody() ? 2 : 1;
    if (entry) entry->AddScore(1, nullptr);
    if (UIController* hud = UIController::instance.Get())
        hud->ShowHitTipTextDelay(entry ? entry->pName : NameOf(creditedRole),
                                 victimEntry ? victimEntry->pName : NameOf(victim.RoleObject()), type);
    if (IsPlayerRole(creditedRole)) {
        // Gold is paid for bots only; a pipe hit on the player pays none.
        if (!victim.IsPlayerBody()) {
            const Vector3 at = victim.transform().position();
            AddGoldSystem(at.x, at.y, at.z, victim.matchDraws.Draws());
        }
        if (UIController* hud = UIController::instance.Get()) hud->addCoinForCoinPanel(0);
    }
    if (credited != &victim) Sound(kSoundThrownHit, victim.RoleObject());
}

// Second half of Eliminate, run after kRemovalDelay. The player's removal ends the round, while a
// bot leaves both lists and is hidden, not destroyed.
void CubeCollider::deadPlayer() {
    engine::Object* role = deadp.Get();
    GameController* game = Game();
    if (!role) return;  // the character already left the scene
    // Handles that have gone empty are removed along with the role.
    const auto drop = [role](std::vector<engine::Handle<engine::Object>>& list) {
        std::erase_if(list, [role](const engine::Handle<engine::Object>& h) { return !h || h.Get() == role; });
    };
    if (game && role == game->getMainPlayer()) {
        // Taken off the list before GameOver, so the match ends with a list that no longer holds
        // the player.
        drop(game->allPlayerList);
        if (const Role* r = role->GetComponent<Role>(); r && r->human) role->SetActive(false);
        game->GameOver(2);
        return;
    }
    if (game) {
        drop(game->AIPlayerList);
        drop(game->allPlayerList);
    }
    // The search includes inactive objects, because the body may be hidden by now. Its effect
    // objects are destroyed here, so they do not stay on the stage after the bot.
    if (IBody* bot = role->GetComponentInChildren<IBody>(true))
        for (engine::Handle<engine::Object>* effect : {&bot->spring, &bot->immobilized, &bot->slowspeed, &bot->Invincible})
            if (engine::Object* o = effect->Get()) {
                engine::Object::Destroy(o);
                effect->Reset();
            }
    role->SetActive(false);
}

// The number of coins shown is limited by the template's children, the amount is not: a draw of 5
// with 3 children shows 3 coins and still returns 5.
int CubeCollider::randomGoldPlus(engine::Object* boom, engine::Random& draws) {
    const GameController* game = Game();
    const GameModel mode(game ? game->context->mode() : 1);
    const int n = draws.Range(mode.GetRandomMinGold(), mode.GetRandomMaxGold() + 1);
    if (boom)
        for (int i = 0; i < boom->transform().childCount() && i < n; ++i)
            boom->transform().GetChild(i)->object().SetActive(true);
    return n;
}

// Draws the amount at the moment of the hit and pays it when the coins arrive. A missing template
// or HUD costs only the flight, since the credit routine starts either way.
void CubeCollider::AddGoldSystem(float x, float y, float z, engine::Random& draws) {
    if (GameData::IsNewPlayerHelp) return;
    engine::Object* boom = engine::Assets::Instantiate(names::kImageGoldTemplate);
    const int n = randomGoldPlus(boom, draws);
    // Looked up again here because worldToSceneToUIPos and the choice of host below both depend on
    // uiController.
    if (const GameController* game = Game())
        if (engine::Object* canvas = game->canvas.Get()) uiController = canvas->GetComponent<UIController>();
    if (boom)
        if (UIController* hud = uiController.Get())
            if (engine::Object* panel = hud->conPanel.Get()) {
                // The coins start over the hit and fly to the counter in the corner.
                boom->transform().SetParent(&panel->transform(), true);
                const engine::Vector2 at = worldToSceneToUIPos(x, y, z);
                boom->transform().SetLocalPosition(Vector3(at.x, at.y, 0.0f));
                engine::Tweens::LocalMove(boom->transform(), Vector3(-520.0f, 940.0f, 0.0f), kGoldFlight);
                engine::Tweens::Scale(boom->transform(), 0.0f, kGoldFlight);
            }
    // The coins are credited when they reach the counter; the credit runs on the HUD's canvas
    // when there is one, so a body hidden meanwhile does not lose the player's gold.
    engine::Handle<engine::Object> boomHandle(boom);
    // The match may end during the flight, so the routine holds a handle and CreditGold accepts a
    // null controller.
    engine::Handle<GameController> match(Game());
    engine::Component* host = uiController.Get() ? static_cast<engine::Component*>(uiController.Get()) : this;
    // Everything the routine needs is passed as an argument and copied into its frame, so it does
    // not touch this part, which may be gone by the time the coins land.
    host->StartCoroutine([](engine::Handle<engine::Object> coins, int gold, float wait,
                            engine::Handle<GameController> game) -> engine::Routine {
        co_await engine::WaitForSeconds(wait);
        CreditGold(coins.Get(), gold, game.Get());
    }(boomHandle, n, kGoldFlight, match));
}

// Relies on uiController, which AddGoldSystem sets beforehand. Without a camera or a panel it
// returns the zero point and the coins start from there.
engine::Vector2 CubeCollider::worldToSceneToUIPos(float x, float y, float z) {
    const GameController* game = Game();
    const engine::Camera* camera = game ? game->mainCamera.Get() : nullptr;
    UIController* hud = uiController.Get();
    engine::Object* panel = hud ? hud->conPanel.Get() : nullptr;
    const auto* rect = panel ? panel->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!camera || !rect) return engine::Vector2(0.0f);
    // The camera counts pixels up from the bottom; the interface counts them down from the top.
    const Vector3 screen = camera->WorldToScreenPoint(Vector3(x, y, z));
    // With a screen 1920 pixels high, a point 500 from the bottom is passed on as 1420 from the
    // top.
    engine::Vector2 local(0.0f);
    engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *rect, engine::Vector2(screen.x, static_cast<float>(engine::Screen::height()) - screen.y), local);
    return local;
}

void CubeCollider::destoy(engine::Object* boom, int goldnum) { CreditGold(boom, goldnum, Game()); }

// Uses no member of the part, so the routine can call it after the part is gone. Without a HUD the
// display is skipped, but the round's gold and the mission total still rise.
void CubeCollider::CreditGold(engine::Object* boom, int goldnum, GameController* game) {
    // Read before the HUD calls, so the panel is given the earlier balance plus this gain: 100 and
    // 5 show 105.
    const int g = Wallet::Balance(Currency::Gold);
    if (RoundPlayerDataInfo* round = RoundData(game)) round->mostgold = Wallet::Sum(round->mostgold, goldnum);
    if (UIController* hud = UIController::instance.Get()) {
        hud->addCoinForCoinPanel(Wallet::Sum(g, goldnum));
        hud->PlayGoldMoveToUp(goldnum);
    }
    RaiseMissionCounter(MissionCounter::MostGold, Wallet::Sum(MissionCounterTotal(MissionCounter::MostGold), goldnum));
    if (boom) engine::Object::Destroy(boom);
}

// Does nothing when Start found no slider, as in training.
void CubeCollider::CloseSlider() {
    if (engine::Object* s = slider.Get()) s->SetActive(false);
}

}  // namespace tumble
