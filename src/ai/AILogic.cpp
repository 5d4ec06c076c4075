/*
 * Builds a match's bots from a template, drops them at spawn points and resets them when the match
 * asks. The match talks to a RosterBots, whose MakeRoster attaches an AILogic, fills in its mode,
 * random stream, links and cameras, and calls Init last, because Init builds bots from those
 * fields. Init draws a score slot for each bot, AddPlayer assembles it and resetPlayer places it
 * without input. CreateNewPlayer reuses the same wiring for a tower copy that joins neither the
 * roster nor the scores. On physics steps the roster held in Instance feeds input to the bot
 * roles.
 */
#include "ai/AILogic.h"
#include "core/GetOrAdd.h"

#include <memory>
#include <string>

#include "ai/AIBody.h"
#include "ai/AIBodyCollider.h"
#include "ai/AIBodyController.h"
#include "ai/AIMatchBots.h"
#include "ai/AIRole.h"
#include "ai/AIStartGame.h"
#include "ai/BotRows.h"
#include "ai/BotTemplate.h"
#include "arena/ArrowManager.h"
#include "arena/BoomScripts.h"
#include "arena/GuardController.h"
#include "characters/Body.h"
#include "characters/BodyMotion.h"
#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/Main.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/MatchCamera.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "match/GameController.h"
#include "match/Logic.h"
#include "match/MatchBots.h"
#include "match/MatchSide.h"
#include "match/PlayerBornPositionController.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ReadyGameController.h"
#include "records/MatchSetup.h"

namespace tumble {

// Set by Init and cleared by ForgetRoster. FixedUpdate compares itself with it, so a roster that
// is not named here feeds no input.
engine::Handle<AILogic> AILogic::Instance;
static const ClassStatics::Registrar kStaticsAILogic{"AILogic", &AILogic::ResetStatics};

namespace {

using engine::Object;
using engine::Vector3;
constexpr const char* kTag = "AILogic";
constexpr int kBotCount = 4;
// m between a bot's spawn point and any other character, and the draws spent looking for one.
constexpr float kSpawnClearance = 2.0f;
constexpr int kSpawnDraws = 8;

Object* FindBall(Object& root) {
    engine::Transform* t = root.transform().Find(names::kBallObject);
    return t ? &t->object() : nullptr;
}

std::string BotTemplatePath() {
    // Registration comes before the path is handed out, because both callers instantiate from it
    // at once. A non-empty prefab path on Main takes precedence over the built-in name.
    RegisterBotTemplate();
    const Main* main = Main::instance.Get();
    return main && !main->aiPlayerPrefab.empty() ? main->aiPlayerPrefab : std::string(names::kAIPlayerTemplate);
}

// The ball root's sensor and step-up collider, as every bot body wants them.
void DressBall(Object& ball, int collisionLayers) {
    auto* probe = GetOrAdd<CollisionProbe>(ball);
    probe->groundCheck = true;
    probe->forwardCollisionAudio = false;
    GetOrAdd<AIBodyCollider>(ball)->collisionLayers = collisionLayers;
}

// Hangs a copy of the ragdoll template under the body and binds the body's ball to it.
Ragdoll* DressRagdoll(AIBody& body, const std::shared_ptr<const MatchCameraSource>& cameras) {
    const Main* main = Main::instance.Get();
    const std::string path = main && !main->ragdollPrefab.empty() ? main->ragdollPrefab : names::kRagdollTemplate;
    // Registers the ragdoll templates on demand, when the chosen path is not known yet. A null
    // copy and a copy without a Ragdoll then end in the same error, and the bot carries on without
    // a ragdoll.
    if (!engine::Assets::HasTemplate(path)) RegisterRagdollTemplates();
    Object* copy = engine::Assets::Instantiate(path, &body.transform());
    Ragdoll* ragdoll = copy ? copy->GetComponent<Ragdoll>() : nullptr;
    if (!ragdoll) {
        engine::Log::Error(kTag, "the ragdoll template \"" + path + "\" gave no Ragdoll");
        return nullptr;
    }
    body.ragdoll = ragdoll;
    ragdoll->BindBall(body.object());
    // The name plate turns with the match camera.
    HandMatchCamera(*copy, cameras);
    return ragdoll;
}

// The animated model sits four levels down the body's first children; a template laid out
// differently still gets the first animator under the body.
engine::Animator* FindBodyAnimator(Object& body) {
    engine::Transform* t = &body.transform();
    // Goes to child 0, then that one's child 1, then 0, then 1. A missing child leaves t null and
    // ends the walk, so the wider search below takes over, as it does when the fourth level has no
    // animator.
    for (int i : {0, 1, 0, 1}) {
        t = t ? t->GetChild(i) : nullptr;
        if (!t) break;
    }
    if (t)
        if (auto* anim = t->object().GetComponent<engine::Animator>()) return anim;
    return body.GetComponentInChildren<engine::Animator>(true);
}

// Clears the linear and turning speed of the rigid bodies under the root, so that a character
// moved to a new spawn point does not arrive with the motion of its last fall.
void ZeroVelocities(Object& root) {
    for (auto* rb : root.GetComponentsInChildren<engine::Rigidbody>(true)) {
        rb->SetVelocity(Vector3(0.0f));
        rb->SetAngularVelocity(Vector3(0.0f));
    }
}

// Whether another character's body stands (or drops) within the clearance of `point`.
bool Crowded(const Vector3& point, const AIBody& self) {
    const auto near = [&point](const IBody& other) {
        const Vector3 d = other.transform().position() - point;
        // Height is ignored, since a character still dropping will land on the same spot. Squares
        // are compared to spare a root: offsets of 1.2 and 1.5 m give 1.44 + 2.25 = 3.69, below 4,
        // so the point is crowded, while exactly 2 m away is not.
        return d.x * d.x + d.z * d.z < kSpawnClearance * kSpawnClearance;
    };
    for (const auto& h : Body::all)
        if (const Body* b = h.Get(); b && b->isActiveAndEnabled() && near(*b)) return true;
    // The bot being placed is skipped, or its own old position would rule out the points around
    // it. Disabled bodies do not count in either list.
    for (const auto& h : AIBody::all)
        if (const AIBody* b = h.Get(); b && b != &self && b->isActiveAndEnabled() && near(*b)) return true;
    return false;
}

// A spawn point of the stage. Two ragdolls dropped onto each other wedge the lower one into
// the floor, so a point over another character is drawn again, a few times at most: five
// characters share four spawn areas, and one of them is shrunk to a spot for the player.
Vector3 DrawSpawnPoint(const AIBody& body) {
    PlayerBornPositionController* born = PlayerBornPositionController::instance.Get();
    if (!born) return Logic::birthPoint;
    // New-player help uses one fixed point and skips the crowding test.
    if (GameData::IsNewPlayerHelp) return born->GetMapcenter1();
    Vector3 point = born->getPlayerBornPositionInScene();
    // Counting starts at 1 because one point is already drawn, so there are at most 8 draws. If
    // the eighth is crowded too it is used all the same, which keeps a full stage from looping
    // without end.
    for (int i = 1; i < kSpawnDraws && Crowded(point, body); ++i) point = born->getPlayerBornPositionInScene();
    return point;
}

void StopEveryBot() {
    // Works on a copy of the list, since activating a role inside the loop could run code that
    // changes AIBody::all. The handles are checked again one by one for bodies gone in the
    // meantime.
    const std::vector<engine::Handle<AIBody>> bodies = AIBody::all;
    for (const auto& handle : bodies) {
        AIBody* body = handle.Get();
        if (!body) continue;
        if (AIRole* role = body->player.Get()) {
            role->object().SetActive(true);
            role->moveState = 0;
            if (AIBodyController* c = role->controls.Get()) c->setWalkWayDirection(Vector3(0.0f));
        }
        // For a bot wired by WireBody these are the same controls as the role's. Going through the
        // body also reaches a bot whose role is gone, and here the speed and yaw are zeroed as
        // well.
        if (AIBodyController* c = body->controls.Get()) {
            c->setWalkWayDirection(Vector3(0.0f));
            c->walkSpeed = 0.0f;
            c->targetYawAngle = 0.0f;
        }
        body->state = GameConstants::RoleState::Idle;
    }
}

}  // namespace

namespace {

// One match's answers about its bots: the roster they speak for is the one this set made (or,
// for a roster made by hand, that roster itself).
class RosterBots final : public MatchBots {
public:
    explicit RosterBots(const MatchParts* parts, AILogic* roster = nullptr) : parts_(parts), roster_(roster) {}

    // Drops the references only and leaves the component where it is. With Instance empty,
    // FixedUpdate does nothing until another Init sets it.
    void ForgetRoster() override {
        roster_.Reset();
        AILogic::Instance.Reset();
    }
    void MakeRoster(Object& main, const std::vector<int>& freeSlots, int mode, std::shared_ptr<engine::Random> draws,
                    const MatchLinks& links, const std::shared_ptr<const MatchCameraSource>& cameras) override {
        AILogic* roster = main.AddComponent<AILogic>();
        // Replaces the RosterBots that the AILogic constructor installed for itself, so questions
        // about the bots reach the object the match holds.
        roster->bots = this;
        roster->mode = mode;
        roster->draws.Hand(std::move(draws));
        roster->matchLinks = links;
        roster->cameras = cameras;
        if (parts_) roster->match = BotMatch{parts_->game, parts_->catches, roster};
        // Assigned before Init, so a call that comes back to this object while the bots are being
        // built already finds its roster.
        roster_ = roster;
        roster->Init(freeSlots);
    }
    // disableInput true means input is allowed.
    void AllowInput() override { AIStartGame::disableInput = true; }
    void StartGame() override {
        const AILogic* roster = roster_.Get();
        if (!roster) return;
        // Copied so that a bot's StartGame may change the roster's list without upsetting this
        // loop.
        const std::vector<engine::Handle<AIRole>> bots = roster->players;
        for (const auto& handle : bots)
            if (AIRole* role = handle.Get()) role->StartGame();
    }
    void StopWalk() override { StopEveryBot(); }
    void OnMagicBox(Object& botRole) override {
        if (AIRole* role = botRole.GetComponent<AIRole>()) role->OnMagicBox();
    }
    void ResetBot(Object& bodyObject) override {
        AILogic* roster = roster_.Get();
        AIBody* body = bodyObject.GetComponent<AIBody>();
        if (roster && body) roster->resetPlayer(*body);
    }

private:
    const MatchParts* parts_;  ///< the owning side's parts; null for a roster made by hand
    engine::Handle<AILogic> roster_;
};

}  // namespace

// The result keeps a pointer to the side's parts, so the side must outlive it.
std::shared_ptr<MatchBots> MakeMatchBots(const MatchSide& side) { return std::make_shared<RosterBots>(&side.parts); }

// Lets a roster made by hand answer for itself: ownBots_ keeps the answering object alive and bots
// points to it until MakeRoster redirects it.
AILogic::AILogic() : ownBots_(std::make_shared<RosterBots>(nullptr, this)) { bots = ownBots_.get(); }

void AILogic::Init(const std::vector<int>& list) {
    Instance = this;
    scoreSlots = list;
    // New-player help has no bots, but Instance and the slots are already set, so the roster is
    // still the match's own.
    if (GameData::IsNewPlayerHelp) {
        AI_COUNT = 0;
        return;
    }
    const AIStartGame* setup = AIStartGame::Instance.Get();
    if (!setup || !setup->HasSpawnPoints()) {
        // Bad stage data: the match is still playable by the player alone.
        engine::Log::Error(kTag, "the stage has no bot spawn points; this match has no bots");
        AI_COUNT = 0;
        return;
    }
    AI_COUNT = kBotCount;
    std::vector<int> free = list;
    for (int index = 0; index < kBotCount; ++index) {
        if (free.empty()) {
            engine::Log::Error(kTag, "only " + std::to_string(list.size()) + " score slots for the bots");
            break;
        }
        // The upper bound is excluded, so the draw is a valid position in free. With {1, 2, 3, 4}
        // left, a draw of 2 takes slot 3 and leaves {1, 2, 4}; erasing it keeps two bots from
        // sharing a slot.
        const int drawn = draws.Draws().Range(0, static_cast<int>(free.size()));
        const int scoreIndex = free[static_cast<size_t>(drawn)];
        free.erase(free.begin() + drawn);
        // A bot that could not be built returns null and is passed over, and the loop goes on with
        // the next one.
        if (AIBody* body = AddPlayer(index, scoreIndex)) resetPlayer(*body);
    }
}

// Links role and controls to each other and gives the role its match, mode and random stream. It
// has to run before WireBody, which copies the role's controls into the body.
AIRole* AILogic::WireRole(Object& root) {
    AIRole* role = GetOrAdd<AIRole>(root);
    role->match = match;
    role->mode = mode;
    role->matchDraws = draws.Handed();
    AIBodyController* controls = GetOrAdd<AIBodyController>(root);
    controls->role = role;
    role->controls = controls;
    return role;
}

void AILogic::WireBody(AIBody& body, AIRole& role, Object& ball, int collisionLayers) {
    DressBall(ball, collisionLayers);
    // The ball root's hit rule came with the body; the match tells it whose hits it counts.
    matchLinks.balls().addHitRule(ball);
    // Role and body point at each other from here on: StopEveryBot goes from body to role, and
    // resetPlayer reaches the controls through the body.
    role.human = &body;
    body.match = match;
    body.botDraws.Hand(draws.Handed());
    body.controls = role.controls;
    body.player = &role;
}

// Assembles one bot and returns its body, or null when the template or its ball body is missing.
// index is the bot's own number, used for its name, flag, preset and rows; scoreIndex is the slot
// Init drew, and the two may differ.
AIBody* AILogic::AddPlayer(int index, int scoreIndex) {
    const std::string path = BotTemplatePath();
    Object* root = engine::Assets::Instantiate(path);
    if (!root) {
        engine::Log::Error(kTag, "no bot template at \"" + path + "\"; bot " + std::to_string(index) + " is missing");
        return nullptr;
    }
    AIRole* role = WireRole(*root);
    GameController* game = match.game.Get();
    if (game) game->addAIPlayer(*root);

    PlayerInfo* info = role->playerInfo.Get();
    if (info) info->playerIndex = index;
    if (info && game) info->PlayMode(game->context->mode());
    role->skinIndex = index;

    Object* ball = FindBall(*root);
    AIBody* body = ball ? ball->GetComponent<AIBody>() : nullptr;
    if (!body) {
        engine::Log::Error(kTag, "the bot template has no \"Ball\" with a bot body");
        return nullptr;
    }
    // A whole number of degrees from 0 to 359; 360 is excluded and would equal 0.
    const float heading = static_cast<float>(draws.Draws().Range(0, 360));
    ball->transform().SetRotation(engine::Math3::Euler(0.0f, heading, 0.0f));
    WireBody(*body, *role, *ball, names::kStepUpLayers);
    body->matchDraws.Hand(draws.Handed());
    body->HandMatch(matchLinks);
    body->disableInput = true;
    body->isFirstStand = true;

    Ragdoll* ragdoll = DressRagdoll(*body, cameras);
    const AIStartGame* setup = AIStartGame::Instance.Get();
    // The index is checked before the name table is read; without a setup the bot gets an empty
    // name.
    const std::string name = setup && index >= 0 && index < kBotCount ? setup->aiPlayerName[static_cast<size_t>(index)]
                                                                       : std::string();
    if (info) {
        info->playerName = name;
        info->human = body;
    }
    if (ragdoll) {
        ragdoll->setName(name);
        ragdoll->setFlag(index);
    }
    if (!GameData::IsNewPlayerHelp)
        if (ArrowManager* arrows = ArrowManager::instance.Get()) arrows->SignupPlayer(body, index);

    // Runs once the links, ragdoll, name and number are in place, so that Initialize can use them.
    body->Initialize();

    auto* ready = root->AddComponent<ReadyGameController>();
    ready->bots = bots;
    ready->draws.Hand(draws.Handed());
    ready->Index = index;
    ready->BodyType = 1;
    // Despite its name, isPlayer receives the bot's index here, not a yes or no.
    GetOrAdd<BoomScripts>(*ball)->isPlayer = index;

    // From here StartGame reaches this bot. The failed builds returned earlier, so the list holds
    // no half-made ones.
    players.emplace_back(role);
    role->ApplyPreset(index, false);

    // A provisional place: Init calls resetPlayer right afterwards, which moves the bot to a drawn
    // spawn point.
    body->SpawnAt(Vector3(0.0f));
    body->state = GameConstants::RoleState::Idle;
    body->recordMass();

    if (!GameData::IsNewPlayerHelp) {
        if (PlayerScoreController* scores = PlayerScoreController::instance.Get())
        {
            PlayerScore& entry = scores->createScoreManager(name, scoreIndex, true, index);
            entry.role = root;
            role->playerScore = &entry;
        }
        else
            engine::Log::Warn(kTag, "no score list in this scene; bot " + std::to_string(index) + " has no score entry");
    }

    // The guard is optional. When there is one, it and the body refer to each other, and
    // resetPlayer arms it again at each spawn.
    if (Object* guard = PrefabTemplates::DownGuard.Instantiate()) {
        body->guard = guard;
        if (auto* g = guard->GetComponent<GuardController>()) g->body = body;
    }

    // The bot's rows live in the match's setup; a roster made by hand without one keeps its own.
    const Logic* logic = Logic::instance.Get();
    if (logic && logic->matchSetup) {
        // slot refers to the setup's own entry, so rows made here stay in the setup, and a later
        // roster using that setup finds them under the same index instead of starting afresh.
        std::shared_ptr<KeptRows>& slot = logic->matchSetup->bots[index];
        if (!slot) slot = std::make_shared<BotRows>();
        // Only the roster fills the bots' slots, and with bots' rows.
        body->rows = std::static_pointer_cast<BotRows>(slot);
    } else {
        body->rows = std::make_shared<BotRows>();
    }
    body->TakeBallRows(*body->rows);
    if (engine::Animator* anim = FindBodyAnimator(body->object())) body->bodyAnim = anim;
    return body;
}

// Serves both the first spawn, from Init, and later resets, through ResetBot. Grips are let go and
// speeds cleared before the body is moved; the flags for a bot that has not stood up yet are set
// after the move.
void AILogic::resetPlayer(AIBody& body) {
    ColliderController::Release(&body.object(), 0.0f);
    body.ReleaseGrab(0.0f);
    body.Reset();

    ZeroVelocities(body.object());
    AIBodyController* controls = body.controls.Get();
    if (controls) {
        controls->walkDirection = Vector3(0.0f);
        controls->walkSpeed = 0.0f;
    }

    if (Object* guard = body.guard.Get())
        if (auto* g = guard->GetComponent<GuardController>()) g->Arm();

    Vector3 point = DrawSpawnPoint(body);
    // Reads a flag that must survive the body.Reset() call above. It lowers this one spawn by
    // kDownTowerDrop and is cleared after SpawnAt, so the next spawn uses the full height again.
    if (body.isGetDownTower) point.y -= Logic::kDownTowerDrop;

    body.SpawnAt(point);
    body.isGetDownTower = false;
    if (BodyMotion* motion = body.motionControl.Get()) motion->isGo = true;
    if (Ragdoll* ragdoll = body.ragdoll.Get())
        if (CollisionProbe* head = ragdoll->partHead.sensor.Get()) head->grab = false;

    // Masses are looked up by object name. A part whose name is not in the table keeps its present
    // mass, and an empty table skips the search.
    if (!body.masses.empty())
        for (auto* rb : body.object().GetComponentsInChildren<engine::Rigidbody>(true))
            if (auto it = body.masses.find(rb->object().name()); it != body.masses.end()) rb->SetMass(it->second);

    // Shown first: showing a body hands its input back, and a bot gets none until it stands.
    body.disappearSelf(false);
    body.isOnTower = false;
    body.disableInput = true;
    body.isStandUp = false;

    if (Object* held = body.canCatch.Get()) held->SetActive(false);
    if (Object* quad = body.Quad.Get()) quad->SetActive(false);
    body.isInvincible = true;

    // A ball raised overhead goes with the bot, hidden until it stands; a ball object it only
    // carried is dropped.
    if (!body.isLift() && body.canCatch) {
        Object::Destroy(body.canCatch.Get());
        // Emptied at once, so later tests of canCatch see nothing held, whenever the object itself
        // goes away.
        body.canCatch.Reset();
    }
    if (controls) controls->isCanWalk = true;
}

// Builds a posed copy of a bot at pos, turned the way the tower faces. Unlike AddPlayer it adds no
// score entry, arrow, guard or rows, and it does not enter players. Returns null when the template
// or its ball body is missing.
AIRole* AILogic::CreateNewPlayer(AIBody* /*aiBody*/, const Vector3& pos, Object& towerParent, int skinIndex) {
    const std::string path = BotTemplatePath();
    Object* root = engine::Assets::Instantiate(path);
    if (!root) {
        engine::Log::Error(kTag, "no bot template at \"" + path + "\"; the tower has no bot copy");
        return nullptr;
    }
    if (engine::Transform* first = root->transform().GetChild(0)) Object::Destroy(&first->object());
    // The running number tells the copies apart by name and is raised for each copy, even if its
    // assembly fails further down.
    root->SetName(names::kTowerCopyPrefix + std::to_string(testAIIndex));
    ++testAIIndex;

    AIRole* role = WireRole(*root);
    role->isTower = true;
    AIBodyController* controls = role->controls.Get();

    Object* ball = FindBall(*root);
    AIBody* body = ball ? ball->GetComponent<AIBody>() : nullptr;
    if (!body) {
        engine::Log::Error(kTag, "the bot template has no \"Ball\" with a bot body; the tower has no bot copy");
        // Removes the half-built copy, so a failed call leaves no stray bot in the scene.
        Object::Destroy(root);
        return nullptr;
    }
    WireBody(*body, *role, *ball, names::kStepUpLayersTower);
    if (Ragdoll* ragdoll = DressRagdoll(*body, cameras)) ragdoll->setFlag(skinIndex);

    // Set before Initialize and ApplyPreset, so both already see the role marked as a model.
    role->isModel = true;
    body->Initialize();
    role->ApplyPreset(skinIndex, false);

    body->SetPosition(pos);
    body->isArrive = true;
    body->disableInput = true;
    controls->leftExtend = controls->rightExtend = 1.0f;
    controls->targetPitchAngle = 0.0f;
    // Target and camera yaw get the same value, so the copy starts with no difference between
    // facing and view. Only the tower's heading is taken, not its tilt.
    controls->targetYawAngle = controls->cameraYawAngle = towerParent.transform().eulerAngles().y;
    controls->cameraPitchAngle = 0.0f;
    body->state = GameConstants::RoleState::Idle;
    return role;
}

void AILogic::FixedUpdate() {
    // Only the match's roster feeds input, so a stray copy never feeds a bot twice.
    if (Instance.Get() != this) return;
    // Goes through AIRole::all rather than players, because tower copies are not in players. The
    // list is copied, so a role added or removed during a step does not disturb the loop.
    const std::vector<engine::Handle<AIRole>> roles = AIRole::all;
    for (const auto& handle : roles)
        if (AIRole* role = handle.Get()) role->PreFixedUpdate();
}

}  // namespace tumble
