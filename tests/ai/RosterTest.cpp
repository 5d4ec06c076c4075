/*
 * Checks how AILogic makes the bots of a match and keeps them in step with it: slots, names,
 * skins, score entries, resets, tower copies, input and elimination. The Roster fixture builds a
 * bare stage by hand; a test then makes a roster, lets Init create the bots, and steps frames or
 * calls the match directly. Much of the state is static, such as the roster instance, the score
 * list and the training flag, so tests that play several matches rebuild everything through
 * Restart. What Init reads has to be in place before it is called.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AI.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "ai/AIStartGame.h"
#include "ai/BotRows.h"
#include "ai/LoadNPCNameXML.h"
#include "arena/BoomScripts.h"
#include "arena/GuardController.h"
#include "characters/BodySkin.h"
#include "characters/CharacterTemplates.h"
#include "characters/GameConstants.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/Billborad.h"
#include "core/ClassStatics.h"
#include "core/GameData.h"
#include "core/Names.h"
#include "core/PrefabTemplates.h"
#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "match/MatchContext.h"
#include "match/CatchController.h"
#include "match/CubeCollider.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "match/LiveMatchSide.h"
#include "match/Logic.h"
#include "match/MatchBots.h"
#include "match/PlayerBornPositionController.h"
#include "match/RandomPosition.h"
#include "match/PlayerScore.h"
#include "match/PlayerScoreController.h"
#include "match/ReadyGameController.h"
#include "match/StartGame.h"
#include "records/MatchSetup.h"

namespace {

using engine::Object;
using engine::Vector3;
using tumble::AIBody;
using tumble::AILogic;
using tumble::AIRole;
using tumble::AIStartGame;
using tumble::GameController;
namespace names = tumble::names;

/// A brain that counts what the roster and the match ask of it.
struct BrainCalls {
    int starts = 0;
    int thinks = 0;
    int boxes = 0;
};
// The counts live outside the brain because the role owns the brain and the test only keeps the
// array. That array has to outlive each frame in which the roles still think.
class CountingBrain : public tumble::AI {
public:
    explicit CountingBrain(BrainCalls& calls) : calls_(calls) {
        // The magic box reaches a brain through this callback member and not through an override,
        // so it is hooked up in the constructor.
        OnColliderMagicBox = [this] { ++calls_.boxes; };
    }
    void StartAI() override { ++calls_.starts; }
    void DoUpdate() override { ++calls_.thinks; }

private:
    BrainCalls& calls_;
};

// A match stage as the roster sees it: the match controller, the score list, the body spawn
// point (a spawn controller without areas answers with its own position), the bots' set-up with
// four spawn points, the landing guard and a floor far below.
class Roster : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        BuildStage();
    }
    // Kept apart from SetUp so Restart can run it again; it overwrites the fixture's pointers,
    // which would otherwise still point into the world that was reset.
    void BuildStage() {
        tumble::RegisterCharacterTemplates();
        tumble::RegisterGuardTemplate();
        // The guard is looked up by name, so its template has to be registered first.
        tumble::PrefabTemplates::DownGuard = tumble::PrefabTemplates::Template(names::kGuardTemplate);
        game = Object::Create("GameController")->AddComponent<GameController>();
        scores = Object::Create("ScoreBoard")->AddComponent<tumble::PlayerScoreController>();
        Object* bodies = Object::Create(names::kPlayerBorn);
        bodies->transform().SetPosition(kSpawnPoint);
        born = bodies->AddComponent<tumble::PlayerBornPositionController>();
        // The spawn controller, the bots' set-up and the roster all draw from the one stream of
        // the match context, so a single seed fixes slots, names and spawn points together.
        born->draws.Hand(game->context->randomStream());
        Object* holder = Object::Create(names::kAIStartGameObject);
        setup = holder->AddComponent<AIStartGame>();
        setup->draws.Hand(game->context->randomStream());
        // The points are numbered from 1, so index 0 holds the point whose name ends in 1.
        for (int i = 0; i < 4; ++i)
            setup->bronPoints.emplace_back(Object::Create(names::kAIBronPointPrefix + std::to_string(i + 1)));
    }
    /// A fresh match world for another seed.
    void Restart(uint64_t seed) {
        // The old world goes first, then the statics, and only then is the new stage built,
        // because its components register themselves in those statics again.
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        BuildStage();
        // The random source belongs to the context of the new GameController, so seeding before
        // BuildStage would seed the one just thrown away.
        game->context->random().Seed(seed);
    }
    /// The roster on a copy of the character templates, as the bootstrap places it.
    AILogic* MakeRoster() {
        Object* m = engine::Assets::Instantiate(names::kMainTemplate);
        AILogic* roster = m->AddComponent<AILogic>();
        roster->draws.Hand(game->context->randomStream());
        game->bots = roster->bots;  // a roster made by hand answers the match through its own
        // Filled here, before the caller runs Init, so the bots are created by a roster that
        // already knows its match.
        roster->match = tumble::BotMatch{game, tumble::CatchManager::instance, roster};
        return roster;
    }
    /// The four free slots a player on slot `playerSlot` leaves.
    static std::vector<int> FreeSlots(int playerSlot) {
        // A player on slot 3 leaves {1, 2, 4, 5}, in ascending order.
        std::vector<int> slots;
        for (int s = 1; s <= 5; ++s)
            if (s != playerSlot) slots.push_back(s);
        return slots;
    }
    // The short way for tests that do not care about slots: the player is taken to be on 3. A test
    // that must hand the roster something before the bots exist calls MakeRoster and Init itself.
    AILogic* MakeBots() {
        AILogic* roster = MakeRoster();
        roster->Init(FreeSlots(3));
        return roster;
    }
    // Gives null for an index past the roster and for a role that is gone, so callers assert on
    // the result before using it.
    static AIBody* BodyOf(const AILogic& roster, size_t i) {
        const AIRole* role = i < roster.players.size() ? roster.players[i].Get() : nullptr;
        return role ? role->human.Get() : nullptr;
    }

    static constexpr Vector3 kSpawnPoint{2.0f, 3.0f, -1.0f};
    GameController* game = nullptr;
    tumble::PlayerScoreController* scores = nullptr;
    tumble::PlayerBornPositionController* born = nullptr;
    AIStartGame* setup = nullptr;
};

// The roster keeps each bot's ball rows in the match's setup by the bot's index, and the bot
// plays the rows kept there.
TEST_F(Roster, EachBotsRowsAreKeptInTheMatchsSetup) {
    auto* logic = Object::Create("Logic")->AddComponent<tumble::Logic>();
    logic->matchSetup = std::make_shared<tumble::MatchSetup>();
    // Set before the bots are made, since they file their rows in the setup this instance holds at
    // that moment.
    tumble::Logic::instance = logic;
    const AILogic* roster = MakeBots();
    const tumble::MatchSetup& match = *logic->matchSetup;
    ASSERT_EQ(match.bots.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const AIBody* body = BodyOf(*roster, static_cast<size_t>(i));
        ASSERT_NE(body, nullptr);
        ASSERT_TRUE(match.bots.count(i));
        // Both sides are pointers, so this asks for the very same rows object and not for an equal
        // copy.
        EXPECT_EQ(body->rows, match.bots.at(i));
        ASSERT_TRUE(body->rows);
        EXPECT_TRUE(body->rows->ballsRead);
        EXPECT_EQ(body->rows->levelMadel, body->levelMadel);
    }
}

TEST_F(Roster, FourBotsTakeTheFourFreeSlotsInADrawnOrder) {
    // The pictures of the score list by bot index.
    const int pictures[4] = {1103, 1102, 1106, 1104};
    // Holds one vector of slots per seed, listed by bot index. Equal vectors collapse, so its size
    // is the number of different orders seen.
    std::set<std::vector<int>> orders;
    for (uint64_t seed = 1; seed <= 16; ++seed) {
        SCOPED_TRACE(seed);
        Restart(seed);
        std::vector<int> slots = {1, 2, 3, 4, 5};
        // The drawn slot is expected to be taken out of the list: if 3 is drawn, Init gets 1, 2, 4
        // and 5. The check of all five slots below depends on it.
        const int playerSlot = tumble::StartGame::DrawPlayerSlot(slots, game->context->random());
        AILogic* roster = MakeRoster();
        roster->Init(slots);
        EXPECT_EQ(AILogic::Instance.Get(), roster);
        EXPECT_EQ(roster->AI_COUNT, 4);
        ASSERT_EQ(roster->players.size(), 4u);
        ASSERT_EQ(game->AIPlayerList.size(), 4u);
        ASSERT_EQ(tumble::PlayerScoreController::scoreList.size(), 4u);

        std::vector<int> order;
        std::vector<int> all = {playerSlot};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            AIRole* role = roster->players[static_cast<size_t>(i)].Get();
            ASSERT_NE(role, nullptr);
            EXPECT_EQ(game->AIPlayerList[static_cast<size_t>(i)].Get(), &role->object());
            // The same index i has to run through the skin, the player info, the boom script and
            // the ready controller; a mismatch would make one component speak for another bot.
            EXPECT_EQ(role->skinIndex, i);
            const tumble::PlayerInfo* info = role->playerInfo.Get();
            ASSERT_NE(info, nullptr);
            EXPECT_TRUE(info->isAI);
            EXPECT_EQ(info->playerIndex, i);
            EXPECT_EQ(info->playerName, setup->aiPlayerName[static_cast<size_t>(i)]);

            AIBody* body = role->human.Get();
            ASSERT_NE(body, nullptr);
            // The links have to close: the role names the body, the body names the role, and both
            // use the same controller.
            EXPECT_EQ(body->player.Get(), role);
            EXPECT_EQ(body->controls.Get(), role->controls.Get());
            EXPECT_NE(body->ragdoll.Get(), nullptr);
            EXPECT_TRUE(body->disableInput) << "no input before the bot stands";
            EXPECT_TRUE(body->isInvincible);
            const Object* guard = body->guard.Get();
            ASSERT_NE(guard, nullptr);
            EXPECT_EQ(guard->GetComponent<tumble::GuardController>()->body.Get(), body);
            const auto* boom = body->GetComponent<tumble::BoomScripts>();
            ASSERT_NE(boom, nullptr);
            EXPECT_EQ(boom->isPlayer, i);
            const auto* ready = role->GetComponent<tumble::ReadyGameController>();
            ASSERT_NE(ready, nullptr);
            EXPECT_EQ(ready->Index, i);
            EXPECT_EQ(ready->BodyType, 1);

            const tumble::PlayerScore* entry = role->playerScore.Get();
            ASSERT_NE(entry, nullptr);
            EXPECT_TRUE(entry->isAI);
            EXPECT_EQ(entry->pName, info->playerName);
            EXPECT_EQ(entry->pModeImage, pictures[i]);
            order.push_back(entry->pIndex);
            all.push_back(entry->pIndex);
        }
        // Comparing the sorted list finds a slot given twice and a slot left out at once: 1, 2, 2,
        // 4, 5 fails on both counts.
        std::sort(all.begin(), all.end());
        EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4, 5})) << "the player and the bots share the five slots";
        orders.insert(order);
    }
    EXPECT_GT(orders.size(), 4u) << "the bots' slots are drawn, not handed out in order";
}

TEST_F(Roster, BotNamesAreDrawnFromTheNameTableOrKeepTheDefaults) {
    const std::array<std::string, 4> defaults = {"你叫啥", "谁是啥", "啥是啥", "爱啥啥"};
    // Three names for four bots, so at least two bots share one. Names may repeat, which is why
    // the checks only ask whether a name comes from the table.
    const std::map<int, std::string> table = {{0, "土豆"}, {1, "饼干"}, {2, "布丁"}};
    struct Case {
        const char* what;
        bool withTable;
        bool training;
        int drawn;  ///< entries replaced from the table, from the first on
    };
    const Case cases[] = {
        {"a match draws all four", true, false, 4},
        {"training draws only the first", true, true, 1},
        {"an empty table keeps the defaults", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart(5);
        // The flag and the table are set after Restart, so its reset of the statics cannot undo
        // them, and before the single frame in which the set-up draws its names.
        tumble::GameData::IsNewPlayerHelp = c.training;
        tumble::LoadNPCNameXML::NPCNames = c.withTable ? table : std::map<int, std::string>{};
        Frames(1);
        for (int i = 0; i < 4; ++i) {
            const std::string& name = setup->aiPlayerName[static_cast<size_t>(i)];
            if (i < c.drawn) {
                const bool fromTable = std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.second == name; });
                EXPECT_TRUE(fromTable) << i << ": " << name;
            } else {
                // An entry that was not drawn keeps the default of its own index: in training that
                // is entries 1 to 3, even though the table is filled.
                EXPECT_EQ(name, defaults[static_cast<size_t>(i)]) << i;
            }
        }
    }
    // Over many draws every name of the table comes up.
    std::set<std::string> seen;
    tumble::GameData::IsNewPlayerHelp = false;
    tumble::LoadNPCNameXML::NPCNames = table;
    // Twenty rounds of four draws give 80 picks from three names. The exact size also shows that
    // no default name slips in, since each round replaces all four entries.
    for (int k = 0; k < 20; ++k) {
        setup->DrawNames();
        seen.insert(setup->aiPlayerName.begin(), setup->aiPlayerName.end());
    }
    EXPECT_EQ(seen.size(), table.size());
    // The table is static, so it is emptied for the tests that follow.
    tumble::LoadNPCNameXML::NPCNames.clear();
}

TEST_F(Roster, TrainingHasNoBots) {
    // Has to be set before the bots are made, because Init decides on it whether there are any.
    tumble::GameData::IsNewPlayerHelp = true;
    AILogic* roster = MakeBots();
    // The roster still registers itself, so code that asks for the instance finds an empty roster
    // and not null.
    EXPECT_EQ(AILogic::Instance.Get(), roster);
    EXPECT_EQ(roster->AI_COUNT, 0);
    EXPECT_TRUE(roster->players.empty());
    EXPECT_TRUE(AIRole::all.empty());
    EXPECT_TRUE(game->AIPlayerList.empty());
    EXPECT_TRUE(tumble::PlayerScoreController::scoreList.empty());
    // A few frames show that an empty roster can be updated.
    Frames(5, 0.02f);
}

TEST_F(Roster, AStageWithoutBotSpawnPointsPlaysWithoutBots) {
    enum class Fault { NoSetUp, EmptyList, PointsGone };
    // The three faults differ in what is left to look at: no set-up component, a set-up with an
    // empty list, and a list that still has four entries whose objects are destroyed. A check of
    // the list's size alone would miss the last one.
    for (Fault fault : {Fault::NoSetUp, Fault::EmptyList, Fault::PointsGone}) {
        SCOPED_TRACE(static_cast<int>(fault));
        Restart(3);
        if (fault == Fault::NoSetUp) {
            Object::Destroy(&setup->object());
        } else if (fault == Fault::EmptyList) {
            setup->bronPoints.clear();
        } else {
            for (auto& point : setup->bronPoints) Object::Destroy(point.Get());
        }
        engine::LogCapture log;
        // One frame passes so that the destroyed objects are really gone before the roster looks
        // for them.
        Frames(1);
        AILogic* roster = MakeBots();
        EXPECT_TRUE(log.Contains("no bot spawn points")) << "the fault is told";
        EXPECT_EQ(roster->AI_COUNT, 0);
        EXPECT_TRUE(roster->players.empty());
        EXPECT_TRUE(AIRole::all.empty());
        EXPECT_TRUE(tumble::PlayerScoreController::scoreList.empty());
        // The match goes on: GO and the match end find no bots to start or stop.
        game->startGame();
        game->StopBodyWalk();
        Frames(5, 0.02f);
    }
}

TEST_F(Roster, ResetPlayerBringsABotBackFreeAtRestAndWithItsMasses) {
    AILogic* roster = MakeBots();
    AIBody* body = BodyOf(*roster, 0);
    ASSERT_NE(body, nullptr);
    const std::vector<engine::Rigidbody*> parts = body->object().GetComponentsInChildren<engine::Rigidbody>(true);
    // Guards against an empty test: with no parts found, the loops below would check nothing.
    ASSERT_GT(parts.size(), 10u);
    Frames(3, 0.02f);

    // A sticky ball made the body light and threw it about; the brain had it walking.
    body->masses.clear();
    // The masses are stored under the part's name, before each part is made light, and resetPlayer
    // restores from that map. Two parts with one name would share an entry, and the later mass
    // would win.
    for (engine::Rigidbody* rb : parts) {
        body->masses[rb->object().name()] = rb->mass();
        rb->SetMass(0.01f);
        rb->SetVelocity(Vector3(3.0f, -4.0f, 1.0f));
        rb->SetAngularVelocity(Vector3(0.0f, 9.0f, 0.0f));
    }
    tumble::AIBodyController* controls = body->controls.Get();
    // From here on every value is set to the opposite of what the reset should leave, so a check
    // cannot pass just because the value was never touched.
    controls->walkDirection = Vector3(1.0f, 0.0f, 0.0f);
    controls->walkSpeed = 1.0f;
    controls->isCanWalk = false;
    body->isInvincible = false;
    body->disableInput = false;
    body->isStandUp = true;
    body->isOnTower = true;
    auto* guard = body->guard->GetComponent<tumble::GuardController>();
    guard->isAlive = false;
    guard->CloseCollider();

    // The results are read with no frame in between, so they are the work of the reset itself and
    // not of physics or the controller.
    roster->resetPlayer(*body);
    for (const engine::Rigidbody* rb : parts) {
        SCOPED_TRACE(rb->object().name());
        EXPECT_FLOAT_EQ(rb->mass(), body->masses.at(rb->object().name()));
        EXPECT_EQ(rb->angularVelocity(), Vector3(0.0f));
    }
    EXPECT_EQ(controls->walkDirection, Vector3(0.0f));
    EXPECT_EQ(controls->walkSpeed, 0.0f);
    EXPECT_TRUE(controls->isCanWalk);
    EXPECT_TRUE(body->isInvincible);
    EXPECT_TRUE(body->disableInput) << "no input until the bot stands again";
    EXPECT_FALSE(body->isStandUp);
    EXPECT_FALSE(body->isOnTower);
    EXPECT_TRUE(guard->isAlive) << "the landing guard is armed for the new drop";
    EXPECT_TRUE(guard->GetComponent<engine::BoxCollider>()->enabled());
}

TEST_F(Roster, ResetPlayerKeepsARaisedBallHiddenAndDropsACarriedOne) {
    for (bool raised : {true, false}) {
        SCOPED_TRACE(raised ? "raised overhead" : "only carried");
        Restart(9);
        AILogic* roster = MakeBots();
        AIBody* body = BodyOf(*roster, 1);
        ASSERT_NE(body, nullptr);
        Object* ball = Object::Create("heldBall", &body->transform());
        // The held ball is described by two values: canCatch names the object and the lift flag
        // says whether it is overhead. Only the flag differs between the two cases.
        body->canCatch = ball;
        body->setIsLift(raised);
        roster->resetPlayer(*body);
        Frames(1);
        if (raised) {
            // The handle is asked first, because the plain pointer may be used only while the ball
            // still exists.
            ASSERT_EQ(body->canCatch.Get(), ball);
            EXPECT_FALSE(ball->activeSelf()) << "hidden until the bot stands";
        } else {
            EXPECT_FALSE(body->canCatch) << "the loose ball object is gone";
        }
    }
}

TEST_F(Roster, TowerCopiesAreNumberedStillAndOutsideTheRoster) {
    AILogic* roster = MakeBots();
    Object* tower = Object::Create("towerParent");
    // The turn of the tower is what the copies must take over as their body and camera yaw, hence
    // an angle that is not a default.
    tower->transform().SetEulerAngles(Vector3(0.0f, 70.0f, 0.0f));
    // The copies are made from bots 2 and 3 but named ai0 and ai1: the number counts copies, while
    // the last argument picks the skin.
    AIRole* first = roster->CreateNewPlayer(BodyOf(*roster, 2), Vector3(1.0f, 6.0f, 2.0f), *tower, 2);
    AIRole* second = roster->CreateNewPlayer(BodyOf(*roster, 3), Vector3(1.0f, 6.0f, 2.0f), *tower, 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->object().name(), "ai0");
    EXPECT_EQ(second->object().name(), "ai1");
    EXPECT_EQ(roster->players.size(), 4u) << "the copies are no bots of the match";
    EXPECT_EQ(game->AIPlayerList.size(), 4u);
    EXPECT_EQ(tumble::PlayerScoreController::scoreList.size(), 4u);
    Frames(1);
    EXPECT_EQ(first->object().transform().Find(names::kBotFirstChild), nullptr) << "the copy drops the first child";
    // A copy does enter the list of all roles, exactly once, although it stays out of the roster
    // and the match.
    EXPECT_EQ(std::count(AIRole::all.begin(), AIRole::all.end(), engine::Handle<AIRole>(first)), 1);

    EXPECT_TRUE(first->isTower);
    EXPECT_TRUE(first->isModel);
    AIBody* body = first->human.Get();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->disableInput);
    EXPECT_TRUE(body->isArrive);
    EXPECT_EQ(body->guard.Get(), nullptr);
    const tumble::AIBodyController* c = first->controls.Get();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->leftExtend, 1.0f);
    EXPECT_EQ(c->rightExtend, 1.0f);
    EXPECT_NEAR(c->targetYawAngle, 70.0f, 1e-3f);
    EXPECT_NEAR(c->cameraYawAngle, 70.0f, 1e-3f);
    // Four bots and two copies: six different bodies on six skins (two shared by index).
    const tumble::BodySkin* skin = first->customization.Get();
    ASSERT_NE(skin, nullptr);
    // Skin templates are numbered from 1, so the copy with index 2 wears template 3.
    EXPECT_EQ(skin->mainPrefab, std::string(names::kAIBodyTemplatePrefix) + "3");
}

TEST_F(Roster, EachBotWearsItsOwnSkinUnlikeThePlayers) {
    AILogic* roster = MakeBots();
    std::set<std::string> skins;
    for (size_t i = 0; i < 4; ++i) {
        const AIRole* role = roster->players[i].Get();
        const tumble::BodySkin* skin = role ? role->customization.Get() : nullptr;
        ASSERT_NE(skin, nullptr);
        EXPECT_EQ(skin->mainPrefab, std::string(names::kAIBodyTemplatePrefix) + std::to_string(i + 1));
        EXPECT_NE(skin->main.Get(), nullptr) << "the skin's model is on the ragdoll";
        // The set drops duplicates, so four entries at the end mean that no two bots share a skin.
        skins.insert(skin->mainPrefab);
    }
    EXPECT_EQ(skins.size(), 4u);
}

// A bot's name plate turns with the match's camera, and its body answers to the match: the
// roster hands on the match side it was handed.
TEST_F(Roster, EveryBotIsHandedTheRostersMatchSide) {
    const auto side = testutil::LiveMatchSide();
    // The links and cameras have to be on the roster before Init, which hands them to each bot as
    // it is made, so MakeBots would be too late here.
    AILogic* roster = MakeRoster();
    roster->matchLinks = side->links();
    roster->cameras = side->cameras();
    roster->Init(FreeSlots(3));
    ASSERT_EQ(roster->players.size(), 4u);
    for (const auto& role : roster->players) {
        const auto plates = role->object().GetComponentsInChildren<tumble::Billborad>(true);
        ASSERT_FALSE(plates.empty());
        for (const tumble::Billborad* plate : plates) EXPECT_EQ(plate->cameras, side->cameras());
        const AIBody* body = role->human.Get();
        ASSERT_NE(body, nullptr);
        // Compares addresses: the body's round must be this very side, seen through its MatchRound
        // base.
        EXPECT_EQ(&body->matchLinks.round(), static_cast<tumble::MatchRound*>(side.get()));
    }
}

TEST_F(Roster, GoStartsEveryBrainTheHitRulesReachItAndTheMatchEndStopsEveryBot) {
    AILogic* roster = MakeBots();
    Frames(1);  // the roles start
    std::array<BrainCalls, 4> calls{};
    // The brains are swapped after the roles' first frame, so nothing a role sets up at its start
    // can replace the counting one.
    for (size_t i = 0; i < 4; ++i) roster->players[i]->aiController = std::make_unique<CountingBrain>(calls[i]);

    Frames(3);
    for (const BrainCalls& c : calls) EXPECT_EQ(c.thinks, 3) << "one think a frame";
    for (BrainCalls& c : calls) c.thinks = 0;

    // GO opens the bots' input switch and makes every brain's first plan.
    AIStartGame::disableInput = false;
    game->beginReadyTimer();
    // Waits for at most 400 frames of 0.02 s, which is 8 s, and stops as soon as the round is
    // Playing.
    for (int i = 0; i < 400 && game->gameState() != tumble::RoundState::Playing; ++i) Frames(1, 0.02f);
    ASSERT_EQ(game->gameState(), tumble::RoundState::Playing) << "the count-down reached GO";
    // The flag reads the other way round from its name: true lets the bots' input through, as the
    // input test below shows.
    EXPECT_TRUE(AIStartGame::disableInput);
    for (const BrainCalls& c : calls) EXPECT_EQ(c.starts, 1);

    // A bot took a ball from a magic box: only its own brain re-plans.
    tumble::MatchBots& bots = *game->bots;
    // The match names a bot by its role's root object here, while ResetBot below is given the
    // body's object.
    bots.OnMagicBox(roster->players[2]->object());
    EXPECT_EQ(calls[2].boxes, 1);
    EXPECT_EQ(calls[0].boxes + calls[1].boxes + calls[3].boxes, 0);

    // A sticky ball that dragged bot 1 ended: the bot comes back.
    AIBody* dragged = BodyOf(*roster, 1);
    dragged->isInvincible = false;
    dragged->disableInput = false;
    bots.ResetBot(dragged->object());
    EXPECT_TRUE(dragged->isInvincible);
    EXPECT_TRUE(dragged->disableInput);

    for (size_t i = 0; i < 4; ++i) {
        AIRole* role = roster->players[i].Get();
        AIBody* body = role->human.Get();
        // Each bot gets a non-zero move state, direction, speed and yaw, so the zeros after
        // StopBodyWalk show that all four were stopped.
        role->moveState = 3;
        tumble::AIBodyController* c = role->controls.Get();
        c->setWalkWayDirection(Vector3(0.0f, 0.0f, 1.0f));
        c->walkSpeed = 1.0f;
        c->targetYawAngle = 40.0f;
        body->state = tumble::GameConstants::RoleState::Walk;
    }
    game->StopBodyWalk();
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const AIRole* role = roster->players[i].Get();
        const tumble::AIBodyController* c = role->controls.Get();
        EXPECT_EQ(role->moveState, 0);
        EXPECT_EQ(c->walkWayDirection(), Vector3(0.0f));
        EXPECT_EQ(c->walkSpeed, 0.0f);
        EXPECT_EQ(c->targetYawAngle, 0.0f);
        EXPECT_EQ(role->human->state, tumble::GameConstants::RoleState::Idle);
        EXPECT_TRUE(role->object().activeInHierarchy()) << "the bots stay on the stage";
    }

    // Training thinks nothing.
    std::array<int, 4> thoughts{};
    // The brains have gone on thinking since GO, so the counts are noted first and only the change
    // is checked.
    for (size_t i = 0; i < 4; ++i) thoughts[i] = calls[i].thinks;
    tumble::GameData::IsNewPlayerHelp = true;
    Frames(2);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(calls[i].thinks, thoughts[i]);
}

}  // namespace

namespace {

// The bots' life rules in a match: each bot on its last life falls off the stage (there is no
// floor under the spawn point); once the last is out the match ends, and only once.
TEST_F(Roster, TheLastBotFallingOutEndsTheMatchOnce) {
    AILogic* roster = MakeBots();
    // The player's entry stays alive while the bots fall, so the match can end only for the bots'
    // sake.
    tumble::PlayerScore& player = scores->createScoreManager("Pip", 3, false, 4);
    Frames(1);
    for (const auto& handle : roster->players) handle->playerInfo->SetLife(1);
    game->updateGameState(tumble::RoundState::Playing);
    // A limit of 1000 frames, or 20 s of play; the loop ends early once the match is over.
    for (int i = 0; i < 20 * 50 && game->gameState() != tumble::RoundState::GameOver; ++i) Frames(1, 0.02f);
    ASSERT_EQ(game->gameState(), tumble::RoundState::GameOver) << "the match ended";
    EXPECT_EQ(game->gameOverReason, 1) << "ended because the bots are out";
    EXPECT_TRUE(game->AIPlayerList.empty());
    for (const auto& handle : roster->players) {
        const AIRole* role = handle.Get();
        // An eliminated bot is switched off but not destroyed, so the roster's handle still leads
        // to it.
        ASSERT_NE(role, nullptr);
        EXPECT_FALSE(role->playerScore->isAlive);
        EXPECT_EQ(role->playerInfo->Life(), 0) << "one life lost, no more";
        EXPECT_FALSE(role->object().activeSelf());
    }
    // The player's own elimination afterwards ends nothing again.
    player.isAlive = false;
    // A second end with another reason must be ignored; the reason stays at the first one, 1.
    game->GameOver(2);
    Frames(5, 0.02f);
    EXPECT_EQ(game->gameOverReason, 1);
}

}  // namespace

namespace {

TEST_F(Roster, ABotLeavingTheTowerIsDroppedFiftyMetresLower) {
    AILogic* roster = MakeBots();
    AIBody* body = BodyOf(*roster, 0);
    ASSERT_NE(body, nullptr);
    // The first reset gives the height to compare with. The spawn controller has no areas here, so
    // both resets use the same point and the flag alone makes the difference.
    roster->resetPlayer(*body);
    const Vector3 plain = body->transform().position();
    body->isGetDownTower = true;
    roster->resetPlayer(*body);
    const Vector3 lowered = body->transform().position();
    // The flag works once: the reset that uses it also clears it, so the next drop starts at the
    // normal height.
    EXPECT_FALSE(body->isGetDownTower);
    EXPECT_NEAR(plain.y - lowered.y, 50.0f, 1e-3f);
    EXPECT_NEAR(plain.x, lowered.x, 1e-3f);
    EXPECT_NEAR(plain.z, lowered.z, 1e-3f);
}

TEST_F(Roster, BotInputFlowsOnlyWhileTheBodyAndTheMatchBothAllowIt) {
    struct Case {
        bool bodyOff;      ///< the body's own switch: true stops input
        bool matchAllows;  ///< the match's switch: true lets input through
        bool fed;
    };
    // These are all four settings of the two switches, and only the first feeds the controller.
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}, {true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "body off " << c.bodyOff << ", match allows " << c.matchAllows);
        Restart(4);
        AILogic* roster = MakeBots();
        AIRole* role = roster->players[0].Get();
        AIBody* body = role->human.Get();
        tumble::AIBodyController* controls = role->controls.Get();
        body->transform().SetPosition(Vector3(1.0f, 7.0f, 2.0f));
        // The controller starts at 0 and the role at 1, so a 1 on the controller afterwards can
        // only have been copied from the role.
        controls->leftExtend = controls->rightExtend = 0.0f;
        role->leftExtend = role->rightExtend = 1.0f;
        body->disableInput = c.bodyOff;
        AIStartGame::disableInput = c.matchAllows;
        // Called directly and not through Frames, so exactly one input step runs and physics does
        // not move the body before its position is checked.
        roster->FixedUpdate();
        EXPECT_EQ(controls->leftExtend, c.fed ? 1.0f : 0.0f);
        EXPECT_EQ(controls->rightExtend, c.fed ? 1.0f : 0.0f);
        EXPECT_NEAR(role->playerPos.y, 7.0f, 1e-4f) << "the position is kept either way";
    }
}

}  // namespace

namespace {

// Two ragdolls dropped onto each other wedge the lower one into the floor: a bot's spawn point
// on top of another character is drawn again while another area is free.
TEST_F(Roster, ABotIsNotDroppedOntoAnotherCharacter) {
    AILogic* roster = MakeBots();
    // The areas lie 10 m apart, so a landing within 2 m of x = 5 cannot be mistaken for one on the
    // other area.
    const Vector3 areas[2] = {Vector3(-5.0f, 0.0f, 0.0f), Vector3(5.0f, 0.0f, 0.0f)};
    for (const Vector3& at : areas) {
        Object* area = Object::Create("area", &born->transform());
        area->transform().SetPosition(at);
        area->AddComponent<engine::MeshFilter>()->sharedMesh = engine::MeshBuilder::Plane(2.0f, 2.0f);
        area->AddComponent<tumble::RandomPosition>();
    }
    AIBody* standing = BodyOf(*roster, 0);
    AIBody* dropped = BodyOf(*roster, 1);
    standing->SetPosition(areas[0]);
    // The other two bots are moved far away, so the only thing standing on an area is the first
    // bot.
    for (size_t i = 2; i < 4; ++i) BodyOf(*roster, i)->SetPosition(Vector3(100.0f, 0.0f, 100.0f));
    int onTheFreeArea = 0;
    // A fair pick that ignored the standing bot would miss it 20 times running only about once in
    // a million tries.
    for (int k = 0; k < 20; ++k) {
        // From the second round on, the dropped bot already stands on the free area, so its own
        // body must not count as being in the way.
        roster->resetPlayer(*dropped);
        const Vector3 at = dropped->transform().position();
        onTheFreeArea += std::abs(at.x - areas[1].x) < 2.0f ? 1 : 0;
    }
    EXPECT_EQ(onTheFreeArea, 20);
}

}  // namespace
