/*
 * Makes the tower's cannon balls and flies them until they end. FireFromTower fetches a bot's ball
 * if there is one, then createBall picks the catalogue entry and look, sizes and lists the ball
 * and attaches a BallController. The controller's state steers the flight: 0 follows the path
 * built in Start, the landing contact changes it to 1, where the stop check runs, and 2 hovers.
 * Factory and ball share ballList, which createBall extends and destroySelf shortens through
 * destroyBall.
 */
#include "match/BallFactory.h"
#include "match/BallFlight.h"

#include <string>

#include "arena/TowerController.h"
#include "characters/AbstractBodyController.h"
#include "characters/IBody.h"
#include "characters/RagdollBody.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "records/BallCatalogue.h"
#include "records/LoadStageAndBallXML.h"
#include "records/MatchSetup.h"
#include "records/ShopItem.h"
#include "match/AllBallLoader.h"
#include "match/BallDataLoader.h"
#include "match/BallTemplates.h"
#include "match/CatchController.h"
#include "match/GameController.h"
#include "match/RandomBallFactory.h"

namespace tumble {

using engine::Vector3;

namespace {

constexpr const char* kTag = "BallFactory";
constexpr int kBallNumberFirstDigit = 2;  ///< a template id's ball number starts at its third digit

// The ball look a template id names; an id that names none gets the first look, with a log
// line, so the shot still goes off.
PrefabTemplates::Template LookOf(int templateId, bool kindExists) {
    const std::optional<int> n = BallFactory::BallNumberOf(templateId);
    if (!n) {
        engine::Log::Warn(kTag,
                          "ball id " + std::to_string(templateId) + " names no ball: the first ball look is used");
        return PrefabTemplates::GetBallPrefab(kFirstBallLook);
    }
    return kindExists ? PrefabTemplates::GetBallWithBallIndex(*n) : PrefabTemplates::GetBallPrefab(*n);
}

// The factor is the product of both controller scales, so 1.5 and 2 give 3. No body, a body that
// is not a RagdollBody, or one without a controller gives 1, which leaves the ball's size alone.
float SizeFactor(IBody* body) {
    if (!body) return 1.0f;
    const auto* ragdoll = dynamic_cast<const RagdollBody*>(body);
    const AbstractBodyController* controls = ragdoll ? ragdoll->Controller() : nullptr;
    return controls ? controls->buffBulletScale * controls->towerBulletScale : 1.0f;
}

}  // namespace

void BallFactory::FireFromTower(TowerController& tower, engine::Object* gunner, bool isNpc, int itemId) {
    BallFactory* factory = tower.GetComponent<BallFactory>();
    if (!factory) return;
    ThrowBallFactory::BotBall bot;
    if (isNpc && gunner && factory->botBallOf && factory->botBallOf(*gunner, bot)) {
        factory->createBall(gunner, true, itemId, &bot);
        return;
    }
    // A bot whose ball could not be fetched also comes through here, with isNpc true and no bot
    // ball. createBall then has neither a catalogue entry nor a look, and falls back to the first
    // ball look.
    factory->createBall(gunner, isNpc, itemId);
}

std::optional<int> BallFactory::BallNumberOf(int templateId) {
    if (templateId < 0) return std::nullopt;
    const std::string digits = std::to_string(templateId);
    // At least three digits are needed: 12 gives none, while 1203 leaves "03", which stoi reads as
    // 3. A 32-bit id has at most ten digits, so at most eight are left and the conversion cannot
    // overflow.
    if (digits.size() <= static_cast<size_t>(kBallNumberFirstDigit)) return std::nullopt;
    return std::stoi(digits.substr(kBallNumberFirstDigit));
}

// The 0 passed along is the fallback scale; createBall replaces a result of 0 by 1 before it
// multiplies.
float BallFactory::GetGameModelScale(int v) { return LoadStageAndBallXML::ModeScale(v, 0.0f); }

const MatchSetup& BallFactory::setup() const { return matchSetup ? *matchSetup : MatchSetup::NoMatch(); }

engine::Object* BallFactory::createBall(engine::Object* belongTo, bool isNpc, int itemId,
                                        const ThrowBallFactory::BotBall* bot) {
    GameController* game = GameController::Instance.Get();
    if (game && game->gameState() == RoundState::GameOver) return nullptr;
    IBody* body = belongTo ? belongTo->GetComponentInChildren<IBody>() : nullptr;

    std::shared_ptr<ShopItem> kind;
    PrefabTemplates::Template look;
    if (isNpc) {
        if (bot) {
            kind = BallCatalogue::GetPlayerUseItem(bot->platformBulletId);
            look = bot->platformBulletModel;
        }
    } else if (itemId == -1) {
        // The equipped ball comes from CanCatchType; with none set, the id saved under
        // "MyStageMode" supplies both the catalogue entry and the look.
        kind = BallCatalogue::CanCatchType;
        if (kind) {
            look = BallCatalogue::GetBallPrefab(kind.get());
        } else {
            const int m = engine::Preferences::GetInt("MyStageMode");
            kind = BallCatalogue::GetPlayerUseItem(m);
            look = LookOf(m, false);
        }
    } else {
        kind = BallCatalogue::GetPlayerUseItem(itemId);
        look = LookOf(itemId, kind != nullptr);
    }

    // The look is still empty here for a bot's shot without a bot ball, so such a shot takes the
    // fallback below.
    engine::Object* ball = look.Instantiate();
    if (!ball) {
        engine::Log::Warn(kTag, "no cannon ball template \"" + look.path() + "\": the first ball look is used");
        ball = PrefabTemplates::GetBallPrefab(kFirstBallLook).Instantiate();
    }
    if (!ball) return nullptr;
    BallInfo* info = ball->GetComponent<BallInfo>();
    if (!info) info = ball->AddComponent<BallInfo>();
    if (belongTo) info->belongTo = belongTo;

    // Tried before SizeFactor reads the controller's scales, so that a scale changed by using the
    // buff counts for this shot. Only the player's body uses up buffs here.
    if (body && body->IsPlayerBody()) body->TryConsumeBuff(IBody::kBuffTowerBulletBigger, false);
    const float f = SizeFactor(body);
    // This scales the template's own size and remains for a ball without a catalogue entry; with
    // one, the uniform size computed further down replaces it.
    ball->transform().SetLocalScale(ball->transform().localScale() * f);

    info->rollerType = BallInfo::kCannonBall;
    info->objectId = game ? game->CreateObjectID() : 0;
    ballList.emplace_back(ball);
    ball->SetLayer(names::kLayerBall);
    ball->SetTag(names::kTagBall);
    if (auto* rb = ball->GetComponent<engine::Rigidbody>()) rb->SetUseGravity(true);

    TowerController* tower = GetComponent<TowerController>();
    // The tower, factory and stream are set right after the component is added because Start
    // depends on them: it reads the tower for the path, the factory for the cannon level and the
    // stream for the spin.
    auto* flight = ball->AddComponent<BallController>();
    flight->draws.Hand(draws.Handed());
    flight->sendTower = tower;
    if (tower) flight->angel = tower->towerAngel;
    flight->ballFactory1 = this;

    ball->transform().SetParent(SceneRoot ? &SceneRoot->transform() : nullptr, false);
    // The position comes after the parent, so attaching the ball to SceneRoot cannot move it off
    // the muzzle.
    if (ballSpeak) ball->transform().SetPosition(ballSpeak->transform().position());

    float s = GetGameModelScale(setup().cannonLevel);
    if (s == 0.0f) s = 1.0f;
    if (kind) {
        // The factor f enters again because this size overwrites the earlier scale instead of
        // multiplying it. With f 1.5, s 2 and a modeScale1 of 0, which counts as 1, the size is 3;
        // a bot's platformMaxScale of 0.5 then makes it 1.5.
        float size = f * s * (kind->modeScale1 > 0.0f ? kind->modeScale1 : 1.0f);
        if (isNpc && bot) size *= bot->platformMaxScale;
        ball->transform().SetLocalScale(Vector3(size));
        info->allBallInfo = AllBallLoader::GetAllBallDataInfo(kind->ItemId);
        // Without a row from AllBallLoader the ball keeps its template's physics, and no lifetime
        // is started here.
        if (info->allBallInfo) {
            flight->InitPhysicsData(info->allBallInfo->moveType2);
            if (body && body->IsPlayerBody()) {
                body->TryConsumeBuff(IBody::kBuffTowerBulletStick, false);
                // Both outcomes are written, so the function follows isBuffTowerStick alone and
                // not whatever the row held before.
                info->allBallInfo->function =
                    body->isBuffTowerStick ? AllBallDataInfo::kFunctionSticky : AllBallDataInfo::kFunctionNormal;
            }
            info->StartAliveTime();
        }
    }
    if (tower && tower->getHoldSelfPlayer()) flight->sendPlayer = tower->getHoldSelfPlayer();
    return ball;
}

// Destroys the objects directly instead of calling destroySelf on each ball, because that would
// reach destroyBall and erase from ballList while this loop walks it.
void BallFactory::endGame() {
    for (const auto& handle : ballList)
        if (engine::Object* ball = handle.Get()) engine::Object::Destroy(ball);
    ballList.clear();
}

void BallFactory::destroyBall(const engine::Object& ball) {
    // Handles that have gone empty are swept out along with the given ball. The object itself is
    // left alone, as destroying it is the caller's job.
    std::erase_if(ballList, [&](const engine::Handle<engine::Object>& h) { return !h || h.Get() == &ball; });
}

float BallController::GetGameModelScale(int v) { return LoadStageAndBallXML::ModeScale(v, 0.0f); }

void BallController::InitPhysicsData(int type) { ApplyBallPhysicsRow(object(), type); }

void BallController::setRandomBallFactory(RandomBallFactory* f) { ballFactory2 = f; }

void BallController::freeBall() {
    // In state 2 FixedUpdate neither steps along the path nor runs the stop check; the fall-out
    // height still applies. Gravity has to go off as well, or the physics would pull the ball
    // down.
    state = 2;
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetUseGravity(false);
}

void BallController::runFreeBall() {
    state = 1;
    if (auto* rb = GetComponent<engine::Rigidbody>()) rb->SetUseGravity(true);
}

void BallController::randomColor() {
    engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    engine::Random& rng = draws.Draws();
    // One draw per statement fixes the order red, green, blue. As arguments of a single call their
    // order would be unspecified, and the same stream could give different colours.
    const float r = rng.Value();
    const float g = rng.Value();
    const float b = rng.Value();
    renderer->material()->color = engine::Color(r, g, b, 1.0f);
}

void BallController::Start() {
    if (engine::Transform* trail = transform().Find(names::kBallTrail)) trail->object().SetActive(true);
    TowerController* tower = sendTower.Get();
    if (tower && tower->cannonparent) {
        const Vector3 forward = tower->cannonparent->transform().forward();
        // Dropping y without normalising makes the vector shorter the steeper the barrel stands,
        // so the sideways part of the landing push gets weaker too.
        ForceDirect = Vector3(forward.x, 0.0f, forward.z);
    }
    BallInfo* info = GetComponent<BallInfo>();
    if (info && info->isMass) {
        const BallFactory* factory = ballFactory1.Get();
        // Runs before the first path step, so the bodies already on massPlayerList set the speed;
        // later captures do not pass through here.
        speed = DraggingSpeed(*info, speed, (factory ? factory->setup() : MatchSetup::NoMatch()).cannonLevel);
    }
    engine::Random& rng = draws.Draws();
    const float ex = static_cast<float>(rng.Range(0, 361));
    const float ey = static_cast<float>(rng.Range(0, 361));
    const float ez = static_cast<float>(rng.Range(0, 361));
    transform().SetRotation(engine::Math3::Euler(ex, ey, ez));
    // Only a ball with a tower gets a path and is put in state 0; a dropper's ball keeps the state
    // that freeBall or runFreeBall gave it.
    if (tower) {
        const BallFactory* factory = tower->GetComponent<BallFactory>();
        const engine::Object* muzzle = factory ? factory->ballSpeak.Get() : nullptr;
        const Vector3 from = muzzle ? muzzle->transform().position() : transform().position();
        path = ParabolaPath(from, tower->getEndPos(), kPathHeight, kGravity);
        state = 0;
    }
}

void BallController::FixedUpdate() {
    // Stops a ball that has already ended from moving or ending again, should another step reach
    // it.
    if (ended_) return;
    if (state == 0) {
        StepAlongPath(object(), path, dTime, speed);
    } else if (state == 1) {
        if (BallStopped(transform().position(), lastPos, currentTime, checkTime, kStopDistanceSqr)) {
            BestDestroySlef();
            return;
        }
    }
    // Checked in all three states, so a ball whose path leads below -15 ends as well.
    if (transform().position().y < kFallOutHeight) BestDestroySlef();
}

void BallController::OnCollisionEnter(const engine::Collision& collision) {
    if (ended_ || !collision.gameObject) return;
    engine::Object& other = *collision.gameObject;
    const Vector3 point = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
    const BallInfo* info = GetComponent<BallInfo>();
    // Marks are made on contacts in any state, before the landing test, which can end the path
    // only once.
    ShowContactMarks(other, point, info, BallSmokeTimes, BallDustTimes, BallStarTimes);

    // Requiring state 0 makes the landing happen once: the state turns 1 inside, so later bounces
    // are not pushed again.
    if ((other.layer() == names::kLayerIgnoreLadder || other.layer() == names::kLayerGround) && state == 0) {
        const Vector3 v = path.GetVelocity(dTime);
        MoveSpeed = Vector3(v.x, 5.0f, v.z);
        state = 1;
        if (engine::Rigidbody* rb = GetComponent<engine::Rigidbody>()) {
            // With ForceDirect (0, 0, 1) the force is (0, -1000, -1000): down, and back against
            // the barrel's direction.
            rb->AddForce(Vector3(ForceDirect.x * -kLandingPush, -kLandingPush, ForceDirect.z * -kLandingPush));
            rb->SetUseGravity(true);
        }
        if (engine::Object* marker = landProjector.Get()) engine::Object::Destroy(marker);
    }
}

void BallController::BestDestroySlef() {
    if (ended_) return;
    // Dragged bodies must be released while the ball still exists. destroySelf does not do it, so
    // a caller that goes there directly leaves them attached.
    if (BallInfo* info = GetComponent<BallInfo>()) CatchController::ReleaseDragged(*info);
    destroySelf();
}

void BallController::destroySelf() {
    if (ended_) return;
    // Set before the list and the object are touched, so a repeated call returns at once. A ball
    // with a live ballFactory1 leaves that list only; the dropper is asked only when there is
    // none.
    ended_ = true;
    if (BallFactory* factory = ballFactory1.Get()) factory->destroyBall(object());
    else if (RandomBallFactory* dropper = ballFactory2.Get()) dropper->deleteBall(object());
    engine::Object::Destroy(&object());
}

}  // namespace tumble
