#include "ai/AIController1.h"

#include <string>

#include "ai/AIRole.h"
#include "ai/BotBrainBody.h"
#include "ai/BrainBody.h"
#include "characters/CollisionProbe.h"
#include "characters/PlayerInfo.h"
#include "characters/RagdollBody.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"

namespace tumble {

using engine::Vector3;

namespace {
constexpr const char* kTag = "AI";

void Say(const std::string& line) { engine::Log::Debug(kTag, line); }

std::string Text(const Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}

/// A uniform pick from a list of roots; when it lands on `self`, the first other entry in list
/// order. nullptr for an empty list, a list of only `self`, or an entry that is gone.
engine::Object* DrawOther(engine::Random& draws, const std::vector<engine::Handle<engine::Object>>& list,
                          const engine::Object* self) {
    const int n = static_cast<int>(list.size());
    if (n == 0) return nullptr;
    const int drawn = draws.Range(0, n);
    engine::Object* pick = list[static_cast<size_t>(drawn)].Get();
    if (!self || pick != self) return pick;
    if (n == 1) return nullptr;
    return list[drawn == 0 ? 1u : 0u].Get();
}
}  // namespace

AIController1::AIController1(AIRole& bot, std::shared_ptr<engine::Random> draws)
    : AI(std::make_unique<BotBrainBody>(bot), &bot, std::move(draws)) {
    InitDelegate();
}

AIController1::AIController1(std::unique_ptr<BrainBody> body, std::shared_ptr<engine::Random> draws)
    : AI(std::move(body), nullptr, std::move(draws)) {
    InitDelegate();
}

void AIController1::InitDelegate() {
    OnColliderMagicBox = [this] { OnColliderMagicBoxFuction(); };
}

void AIController1::OnColliderMagicBoxFuction() {
    if (action_type == 3)
        CheckThrowPlayer();
    else if (action_type == 1)
        RandomCheck();
}

void AIController1::StartAI() { RandomCheck(); }

// --- planning ---------------------------------------------------------------------------------

int AIController1::CountOpponents() const {
    const GameController* game = match.game.Get();
    if (!game) return 0;
    int count = 0;
    for (const engine::Handle<engine::Object>& h : game->allPlayerList) {
        engine::Object* root = h.Get();
        if (!root || IsMe(root) || !root->activeInHierarchy()) continue;
        const Character c = Resolve(root);
        if (c.body && c.body->isStandUp && c.info && c.info->Life() > 0) ++count;
    }
    return count;
}

void AIController1::CheckCanAction() {
    actionList.clear();
    actionList.push_back(CountOpponents() > 0 ? 3 : 1);
}

void AIController1::RandomCheck() {
    // The pickers re-plan when their pick fails, and a pick can fail every time (an attack row
    // that always chooses an eliminated human): past a few draws the chain ends in a fetch.
    if (replanDepth_ >= kMaxReplanDraws) {
        GiveUpReplanning();
        return;
    }
    ++replanDepth_;
    CheckCanAction();
    if (actionList.empty()) {
        Say("no action to choose from; the plan stays");
    } else {
        const int n = static_cast<int>(actionList.size());
        action_type = actionList[static_cast<size_t>(draws.Draws().Range(0, n))];
        DoCheck();
    }
    --replanDepth_;
}

void AIController1::GiveUpReplanning() {
    Say("no plan after " + std::to_string(kMaxReplanDraws) + " draws; fetching a ball");
    action_type = 1;
    CheckCanCatch();
}

void AIController1::DoCheck() {
    if (action_type == 3) {
        // Without a ball the character first fetches one and picks its victim once it has it.
        if (body().HoldsBall())
            CheckThrowPlayer();
        else
            CheckCanCatch();
    } else if (action_type == 1) {
        CheckCanCatch();
    }
}

void AIController1::CheckCanCatch() {
    const CatchManager* catches = match.catches.Get();
    if (!catches || catches->catchList.empty()) return;
    // A box qualifies while it is shown and its ball still sits in it (no rigid body yet).
    // Drawing among the qualifying boxes is the same as redrawing until one qualifies, and it
    // ends when none does.
    std::vector<engine::Object*>& boxes = boxes_;
    boxes.clear();
    for (const engine::Handle<BallInfo>& entry : catches->catchList) {
        const BallInfo* info = entry.Get();
        if (!info) continue;
        engine::Transform* parent = info->transform().parent();
        engine::Transform* boxTransform = parent ? parent->parent() : nullptr;
        if (!boxTransform) continue;
        engine::Object& box = boxTransform->object();
        if (box.activeInHierarchy() && !info->GetComponent<engine::Rigidbody>()) boxes.push_back(&box);
    }
    if (boxes.empty()) {
        // Every box is hidden or spent for the moment. Keeping the old target would leave a
        // fetching character walking into the body it last meant to attack, for good: with no
        // target it plans anew next frame and takes the first box that is shown again.
        Say("no magic box to fetch from; planning again");
        target.Reset();
        return;
    }
    target = boxes[static_cast<size_t>(draws.Draws().Range(0, static_cast<int>(boxes.size())))];
}

void AIController1::CheckThrowPlayer() {
    const GameController* game = match.game.Get();
    if (!game) return;
    if (game->allPlayerList.size() <= 1) {
        RandomCheck();
        return;
    }
    engine::Object* me = body().RoleObject();
    engine::Object* candidate = nullptr;
    if (m_Action && m_Attack) {
        engine::Object* human = game->getMainPlayer();
        // A brain playing for the human has nobody but bots to choose from.
        if (draws.Draws().Value() < m_Attack->probability && human && human != me)
            candidate = human;
        else
            candidate = DrawOther(draws.Draws(), game->AIPlayerList, me);
    } else {
        // Without an attack row every player is as likely.
        candidate = DrawOther(draws.Draws(), game->allPlayerList, me);
    }
    if (engine::Object* close = closePlayer.Get()) candidate = close;
    closePlayer.Reset();
    if (candidate && IsMe(candidate)) {
        Say("目标是自己！！！");
        candidate = nullptr;  // attacking oneself would stand the character still for good
    }
    if (candidate) {
        if (candidate->activeInHierarchy()) {
            const Character c = Resolve(candidate);
            if (c.body && c.info && c.info->Life() > 0) {
                target = &c.body->object();
                return;
            }
        } else {
            Say("检测人出局！！！！");
        }
    }
    RandomCheck();
}

// --- one frame --------------------------------------------------------------------------------

bool AIController1::TargetPosition(Vector3& out) const {
    const engine::Object* t = target.Get();
    if (!t) return false;
    out = t->transform().position();
    return true;
}

void AIController1::DoUpdate() {
    if (!PassesGate()) return;
    ShowRings();
    RunMoveState();
}

void AIController1::RunMoveState() {
    const int moveState = body().MoveState();
    if (moveState == 4) {
        WalkToCentre();
    } else if (moveState == 5) {
        OnGearTile();
    } else if (moveState == 3) {
        const engine::Object* t = target.Get();
        if (!t || !t->activeInHierarchy()) {
            // Nothing to walk to (the box was hidden, the target left): plan anew rather than
            // walk on blindly.
            RandomCheck();
            return;
        }
        if (action_type == 3)
            DoActionType3();
        else if (action_type == 1)
            DoActionType1();
        else
            OtherAction();
    }
}

bool AIController1::TargetLeftPlay(const engine::Object& target) {
    const RagdollBody* targetBody = target.GetComponent<RagdollBody>();
    if (!targetBody) return false;
    const engine::Object* root = targetBody->RoleObject();
    const GameConstants::RoleState s = targetBody->state;
    return !root || !root->activeInHierarchy() || s == GameConstants::RoleState::Dead ||
           s == GameConstants::RoleState::Fall || targetBody->isOnTower || !targetBody->isStandUp;
}

bool AIController1::IsCharacterBody(const engine::Object& o) {
    return o.GetComponent<RagdollBody>() || o.GetComponent<CollisionProbe>();
}

void AIController1::WalkToCentre() {
    const GameController* game = match.game.Get();
    const engine::Object* centre = game ? game->mapcenter.Get() : nullptr;
    if (!centre) {
        // A stage without its centre marker: act on the plan from where the character stands.
        Say("the stage has no map centre; back to the plan");
        RandomCheck();
        body().SetMoveState(3);
        return;
    }
    const Vector3 c = centre->transform().position();
    if (engine::Math3::Distance(MyPosition(), c) <= kCentreReach) {
        RandomCheck();
        body().SetMoveState(3);
    } else {
        SteerToward(c);
    }
}

void AIController1::WalkToTarget() {
    Vector3 p;
    if (!TargetPosition(p)) return;
    const Vector3 d = Direction(MyPosition(), p);
    if (IsZero(d)) {
        // Standing on the target without walking: stuck; the walk back to the centre frees it.
        if (IsZero(body().WalkWayDirection())) body().SetMoveState(4);
        return;
    }
    SteerToward(p);
}

void AIController1::DoActionType1() {
    Vector3 targetPos;
    TargetPosition(targetPos);
    const auto fleeBall = [this](const engine::Object& ball) {
        Say("检测躲避球概率！！！");
        SteerAlong(Direction(ball.transform().position(), MyPosition()));
    };
    const auto walkOn = [&] {
        Say("放弃躲避球概率！！！");
        SteerToward(targetPos);
    };
    const auto engage = [this](engine::Object* player) {
        action_type = 3;
        closePlayer = player;
        DoCheck();
    };

    // Flying balls first.
    if (engine::Object* watched = checkedBall.Get()) {
        if (!IsInResponseForBall(watched)) {
            checkedBall.Reset();
            checkedBallProbability = false;
            SteerToward(targetPos);
        } else if (checkedBallProbability) {
            fleeBall(*watched);
        } else {
            walkOn();
        }
        return;
    }
    checkedBall.Reset();  // a watched ball that was destroyed counts as gone
    checkedBallProbability = false;
    if (engine::Object* ball = CheckBall()) {
        checkedBall = ball;
        Say("检测有球！！！");
        checkedBallProbability = Roll(ballProbability);
        if (checkedBallProbability)
            fleeBall(*ball);
        else
            walkOn();
        return;
    }

    // Then players.
    if (engine::Object* watched = checkedPlayer.Get()) {
        if (!IsInResponseForPlayer(watched)) {
            checkedPlayer.Reset();
            checkedPlayerProbability = false;
            WalkToTarget();
            return;
        }
        if (!checkedPlayerProbability) {
            WalkToTarget();
            return;
        }
        Say("检测到人！！！概率成功");
        const Character c = Resolve(watched);
        if (c.body && c.body->bulletCount() > 0) {
            engage(watched);
            return;
        }
        Say("检测到人！！！躲避人");
        const Vector3 away = c.body ? Direction(c.body->transform().position(), MyPosition()) : Vector3(0.0f);
        if (IsZero(away))
            engage(watched);
        else
            SteerAlong(away);
        return;
    }
    checkedPlayer.Reset();
    checkedPlayerProbability = false;
    engine::Object* player = CheckPlayers();
    if (!player) {
        WalkToTarget();
        return;
    }
    checkedPlayer = player;
    Say("检测到人！！！");
    checkedPlayerProbability = Roll(playerProbability);
    if (!checkedPlayerProbability) {
        WalkToTarget();
        return;
    }
    Say("检测到人！！！概率成功");
    const Character c = Resolve(player);
    if (c.body && c.body->bulletCount() < 1) {
        const Vector3 away = Direction(c.body->transform().position(), MyPosition());
        if (!IsZero(away)) {
            SteerAlong(away);
            Say("检测到人！！！躲避人" + Text(body().WalkWayDirection()));
            return;
        }
    }
    engage(player);
}

void AIController1::DoActionType3() {
    engine::Object* t = target.Get();
    if (!t) return;
    if (TargetLeftPlay(*t)) {
        RandomCheck();
        return;
    }
    const bool holding = body().HoldsBall();
    const bool isBody = IsCharacterBody(*t);
    if (!holding && isBody) {
        action_type = 1;
        DoCheck();
        return;
    }
    if (holding && !isBody) {
        RandomCheck();
        return;
    }
    const auto approach = [this, holding] {
        if (holding)
            tryAttackTarget();
        else
            tryCatchTarget();
    };
    const auto flee = [this](const engine::Object& ball) {
        AttackNote("躲避球概率 成功！！！");
        SteerAlong(Direction(ball.transform().position(), MyPosition()));
    };
    if (engine::Object* watched = checkedBall.Get()) {
        if (!IsInResponseForBall(watched)) {
            checkedBall.Reset();
            checkedBallProbability = false;
            approach();
        } else if (!checkedBallProbability) {
            approach();
        } else {
            flee(*watched);
        }
        return;
    }
    checkedBall.Reset();
    checkedBallProbability = false;
    engine::Object* ball = CheckBall();
    if (!ball) {
        approach();
        return;
    }
    checkedBall = ball;
    AttackNote("检测有球！！！");
    checkedBallProbability = Roll(ballProbability);
    if (checkedBallProbability) {
        flee(*ball);
    } else {
        AttackNote("躲避球概率 未成功！！！");
        approach();
    }
}

void AIController1::tryAttackTarget() {
    Vector3 p;
    if (!TargetPosition(p)) return;
    const Vector3 me = MyPosition();
    const float d = engine::Math3::Distance(me, p);
    if (d > playerNearDistance && d < playerFarDistance) {
        const Vector3 toTarget = Direction(me, p);
        body().LookRotation(Yaw(toTarget));
        if (AngleBetween(body().WalkDirection(), toTarget) < playerAngel) {
            body().Throw();
            RandomCheck();
        }
    } else if (d <= playerNearDistance) {
        SteerAwayFrom(p);
    } else {
        SteerToward(p);
    }
}

void AIController1::tryCatchTarget() {
    Vector3 p;
    if (TargetPosition(p)) SteerToward(p);
}

}  // namespace tumble
