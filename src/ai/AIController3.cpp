#include "ai/AIController3.h"

#include <string>

#include "ai/AIRole.h"
#include "ai/BotBrainBody.h"
#include "ai/BrainBody.h"
#include "arena/TowerController.h"
#include "arena/TowerGear.h"
#include "arena/TowerGearController.h"
#include "characters/RagdollBody.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "match/GameController.h"

namespace tumble {

using engine::Vector3;

namespace {
constexpr const char* kTag = "AI";
}  // namespace

AIController3::AIController3(AIRole& bot, std::shared_ptr<engine::Random> draws) : AIController1(bot, std::move(draws)) {
    FindBattery();
}

AIController3::AIController3(std::unique_ptr<BrainBody> body, std::shared_ptr<engine::Random> draws)
    : AIController1(std::move(body), std::move(draws)) {
    FindBattery();
}

void AIController3::FindBattery() { BatteryPao = engine::Object::Find(names::kCannonBatteryPao); }

// --- the tower -------------------------------------------------------------------------------

bool AIController3::HasTower() const {
    const GameController* game = match.game.Get();
    return game && game->isHasTower;
}

const TowerController* AIController3::Tower() const {
    const GameController* game = match.game.Get();
    const TowerController* tower = game ? game->towerController.Get() : nullptr;
    return tower ? tower : TowerController::instance.Get();
}

bool AIController3::Manned() const {
    const TowerController* tower = Tower();
    return tower && tower->getHoldPlayer();
}

engine::Object* AIController3::OpenPad() {
    const TowerGearController* pads = TowerGearController::instance.Get();
    return pads ? pads->GetOpenTowerGear() : nullptr;
}

// --- planning --------------------------------------------------------------------------------

void AIController3::RandomCheck() {
    // Once the floors have taken the tower nobody plans anew: each bot keeps its last plan.
    if (!HasTower()) return;
    if (replanDepth_ >= kMaxReplanDraws) {
        GiveUpReplanning();
        return;
    }
    ++replanDepth_;
    const GameController* game = match.game.Get();
    engine::Random& random = draws.Draws();
    const std::optional<NPCTurret>& row = m_Turret;
    if (!Manned()) {
        CheckCanAction();
        if (!actionList.empty()) {
            action_type = actionList[static_cast<size_t>(random.Range(0, static_cast<int>(actionList.size())))];
            DoCheck();
        } else {
            // A bot without a turret row has nothing to choose while the tower is free; standing
            // still for the whole match would leave it a target and nothing more, so it fetches.
            action_type = 1;
            CheckCanCatch();
        }
    } else if (row && random.Value() < (Tower()->getIsMainPlayer() ? row->openprobability1 : row->openprobability2)) {
        action_type = 4;
        DoCheck();
    } else if (!row && random.Range(0, 101) > kRowlessCannonDraw) {
        action_type = 4;
        DoCheck();
    } else {
        // A bot without a turret row has no chance to attack a player here: it fetches.
        action_type = 1;
        if (row && game->allPlayerList.size() >= 2 && CheckHasThrowPlayer() > 0 &&
            random.Value() < row->openprobability5)
            action_type = 3;
        DoCheck();
    }
    --replanDepth_;
}

void AIController3::CheckCanAction() {
    actionList.clear();
    const std::optional<NPCTurret>& row = m_Turret;
    if (!row) return;
    engine::Random& random = draws.Draws();
    if (random.Value() < row->openprobability3) {
        actionList.push_back(2);
        return;
    }
    actionList.push_back(1);
    const int opponents = CountOpponents();
    if (random.Value() < row->openprobability4 && opponents > 0) actionList.push_back(3);
}

int AIController3::CheckHasThrowPlayer() const {
    const GameController* game = match.game.Get();
    if (!game) return 0;
    int count = 0;
    for (const engine::Handle<engine::Object>& h : game->allPlayerList) {
        engine::Object* root = h.Get();
        if (!root || IsMe(root) || !root->activeInHierarchy()) continue;
        const Character c = Resolve(root);
        if (c.body && !c.body->isOnTower && c.body->isStandUp) ++count;
    }
    return count;
}

void AIController3::DoCheck() {
    switch (action_type) {
        case 2: CheckTower(); break;
        case 3:
            if (body().HoldsBall())
                CheckThrowPlayer();
            else
                CheckCanCatch();
            break;
        case 1: CheckCanCatch(); break;
        case 4:
            if (body().HoldsBall())
                CheckThrowTower();
            else
                CheckCanCatch();
            break;
        default: break;
    }
}

void AIController3::CheckTower() {
    if (!HasTower()) return;
    if (Manned()) {
        RandomCheck();
        return;
    }
    engine::Object* pad = OpenPad();
    if (!pad) {
        // A free tower without a pad cannot be manned: walking to nothing would stand the bot
        // still, so it fetches a ball meanwhile.
        engine::Log::Debug(kTag, "the free tower offers no pad; fetching a ball");
        action_type = 1;
        CheckCanCatch();
        return;
    }
    target = pad;
}

void AIController3::CheckThrowTower() {
    if (HasTower() && Manned() && BatteryPao) {
        target = BatteryPao;
        return;
    }
    RandomCheck();
}

// --- one frame -------------------------------------------------------------------------------

void AIController3::DoUpdate() {
    if (!PassesGate()) return;
    const int moveState = body().MoveState();
    if (moveState == 4) {
        if (action_type == 2)
            WalkToPadWhileWalkingBack();
        else
            WalkToCentre();
        return;
    }
    if (moveState != 3) return;
    const engine::Object* t = target.Get();
    if (!t || !t->activeInHierarchy()) {
        RandomCheck();
        return;
    }
    switch (action_type) {
        case 1:
        case 2: {
            const Vector3 p = t->transform().position();
            const Vector3 d = Direction(MyPosition(), p);
            if (action_type == 1 && IsZero(d)) {
                WalkToTarget();  // the stuck test
                return;
            }
            SteerToward(p);
            // Our bodies ride low enough for the pad's middle to come within reach while the fill
            // has far to go: a bot filling the pad keeps to it until it mans the tower, else it
            // would walk off before the gauge is full.
            if (action_type == 2 && ((engine::Math3::Distance(MyPosition(), p) < kPadReach && !PadIsMine(*t)) ||
                                     !HasTower() || Manned()))
                RandomCheck();
            return;
        }
        case 3: DoAttackPlayer(); return;
        case 4: DoAttackCannon(); return;
        default: return;
    }
}

bool AIController3::PadIsMine(const engine::Object& pad) const {
    const TowerGear* record = pad.GetComponent<TowerGear>();
    const RagdollBody* me = body().Body();
    return record && me && record->GetBody() == &me->object();
}

void AIController3::WalkToPadWhileWalkingBack() {
    if (!HasTower()) return;
    const engine::Object* pad = target.Get();
    if (!pad) {
        RandomCheck();
        return;
    }
    const Vector3 p = pad->transform().position();
    SteerToward(p);
    if (engine::Math3::Distance(MyPosition(), p) < kPadReachWalkingBack) RandomCheck();
}

void AIController3::DoAttackPlayer() {
    engine::Object* t = target.Get();
    if (!t) return;
    if (TargetLeftPlay(*t)) {
        RandomCheck();
        return;
    }
    const bool holding = body().HoldsBall();
    const bool isBody = IsCharacterBody(*t);
    if (!holding) {
        if (isBody) {
            // Without a ball the bot heads for the tower rather than for a box.
            action_type = 2;
            DoCheck();
        } else {
            WalkToTarget();
        }
        return;
    }
    if (!isBody) {
        RandomCheck();
        return;
    }
    tryAttackTarget();
}

void AIController3::DoAttackCannon() {
    if (!HasTower() || !Manned()) {
        RandomCheck();
        return;
    }
    engine::Object* t = target.Get();
    if (!t) return;
    const bool holding = body().HoldsBall();
    if (!holding) {
        if (IsCharacterBody(*t)) {
            action_type = 2;
            DoCheck();
        } else {
            tryCatchTarget();
        }
        return;
    }
    // The ball was fetched for the cannon: the box it came from is no longer what to throw at.
    if (t != BatteryPao.Get()) {
        CheckThrowTower();
        return;
    }
    const Vector3 me = MyPosition();
    const Vector3 p = t->transform().position();
    const float d = engine::Math3::Distance(me, p);
    if (d <= turretNearDistance) {
        SteerAwayFrom(p);
    } else if (d >= turretFarDistance) {
        SteerToward(p);
    } else {
        const Vector3 toCannon = Direction(me, p);
        if (AngleBetween(body().WalkDirection(), toCannon) < turretAngel) {
            body().SetTargetYaw(Yaw(toCannon));
            body().Throw();
            RandomCheck();
        } else {
            // Turned to the cannon a bot walked on the way it came, since its walk is not its
            // facing: one that had backed off walked on out of the band and off the stage (the
            // band reaches past the rim) without ever throwing. It walks at the cannon instead,
            // and throws once its walk points there.
            SteerAlong(toCannon);
        }
    }
}

}  // namespace tumble
