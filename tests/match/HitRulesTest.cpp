#include <string>

#include <gtest/gtest.h>

#include "BallStage.h"
#include "characters/Body.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "characters/Role.h"
#include "engine/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "match/BallInfo.h"
#include "match/CatchController.h"
#include "match/CatchManager.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"

namespace {

using engine::Vector3;
using testutil::Character;
using tumble::BallInfo;
using tumble::CatchController;
using tumble::CubeCollider;
using RoleState = tumble::GameConstants::RoleState;

constexpr int kPlayerSlot = 1;
constexpr int kBotSlot = 2;

class HitRules : public testutil::BallStage {
protected:
    /// A ball of the first catalogue kind, as the factory makes it, owned by `owner`.
    engine::Object* Ball(engine::Object* owner, int rollerType, bool armed) {
        engine::Object* ball = factory->CreateThrowBall(*player.body, -1);
        BallInfo* info = ball->GetComponent<BallInfo>();
        info->rollerType = rollerType;
        info->belongTo = owner;
        if (armed) {
            ball->SetTag(tumble::names::kTagBall);
            ball->SetLayer(tumble::names::kLayerBall);
        }
        return ball;
    }

    void Cast(int mode) {
        StartMatch(mode);
        Floor();
        player = AddCharacter(false, Vector3(0.0f, 0.2f, 0.0f), kPlayerSlot);
        bot = AddCharacter(true, Vector3(0.0f, 0.2f, 4.0f), kBotSlot);
        // The boxes stand aside: the take below is the box's contact rule itself.
        manager->transform().SetPosition(Vector3(20.0f, 0.0f, 20.0f));
    }

    /// The player's body takes a ball from a fresh box through the box's contact rule.
    void TakeBall() {
        manager->CreateCanCatch();
        ASSERT_FALSE(manager->catchList.empty());
        engine::Object& bone = manager->catchList.back()->object();
        const engine::Collision touch = ContactWith(bone);
        player.body->GetComponent<CubeCollider>()->OnCollisionEnter(touch);
    }

    Character player, bot;
};

// The road of one ball, from the box to the board: the player takes a ball, throws it at a bot
// 4 m ahead (or a cannon ball of the player's comes down on the bot), and the bot's hit follows
// the mode's rules. A thrown ball hits nobody until its fourth physics step.
struct ThrowCase {
    const char* name;
    int mode;
    bool cannon;
    int botLives;
    bool eliminated;
    int score;             ///< the player's hits on the board afterwards
    int minGold, maxGold;  ///< the match's gold from this hit
    const char* counted;   ///< the statistic of the player's hits by that kind of ball
};

class TakeThrowHit : public HitRules, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(TakeThrowHit, TheBallReachesTheBoard) {
    const ThrowCase& c = GetParam();
    Cast(c.mode);
    StandUp({player.body, bot.body});
    bot.info->SetLife(c.botLives);
    player.controls->targetYawAngle = 0.0f;
    player.controls->targetPitchAngle = 0.0f;

    engine::Handle<engine::Object> ball;
    if (!c.cannon) {
        TakeBall();
        ASSERT_EQ(player.body->bulletCount(), 1);
        ASSERT_TRUE(player.body->canCatch);
        ASSERT_TRUE(player.body->isLift());
        Steps(1);
        ball = player.body->canCatch.Get();
        player.body->ThrowCatch();
        ASSERT_FALSE(player.body->canCatch);
        EXPECT_EQ(player.body->bulletCount(), 0);
        ASSERT_EQ(manager->throwCatchList.size(), 1u);
        for (int step = 1; step <= 4; ++step) {
            Steps(1);
            ASSERT_TRUE(ball);
            EXPECT_EQ(ball->tag(), step < 4 ? tumble::names::kTagCanCatch : tumble::names::kTagBall) << "step " << step;
        }
    } else {
        engine::Object* shot = Ball(player.root, BallInfo::kCannonBall, true);
        auto* flight = shot->AddComponent<CatchController>();
        const Vector3 target = bot.body->transform().position();
        flight->beginPos = target + Vector3(0.0f, 3.0f, -1.0f);
        flight->endPos = target;
        ball = shot;
    }
    for (int i = 0; i < 3 * kStepsPerSecond && !bot.body->isHitDown && bot.body->state != RoleState::Dead; ++i) Steps(1);

    const int lives = c.botLives - 1;
    EXPECT_EQ(bot.info->Life(), lives);
    if (c.eliminated) {
        EXPECT_EQ(bot.body->state, RoleState::Dead);
        EXPECT_FALSE(Entry(kBotSlot)->isAlive);
    } else {
        EXPECT_TRUE(bot.body->isHitDown);
        EXPECT_TRUE(Entry(kBotSlot)->isAlive);
    }
    EXPECT_TRUE(bot.body->isInvincible);
    EXPECT_TRUE(game->isFirstHitDown);
    EXPECT_EQ(game->isFirstBlood, c.eliminated);
    EXPECT_EQ(Entry(kPlayerSlot)->score, c.score);
    EXPECT_EQ(Stat(c.counted), 1);

    // The coins fly for a second before they count.
    Steps(kStepsPerSecond * 3 / 2);
    EXPECT_GE(game->roundPlayerDataInfo.mostgold, c.minGold);
    EXPECT_LE(game->roundPlayerDataInfo.mostgold, c.maxGold);
    EXPECT_EQ(game->roundPlayerDataInfo.besteliminatecount, c.eliminated ? 1 : 0);

    // An eliminated bot leaves the match 3 s after its elimination.
    Steps(2 * kStepsPerSecond);
    EXPECT_EQ(game->AIPlayerList.empty(), c.eliminated);
    EXPECT_EQ(bot.root->activeSelf(), !c.eliminated);
}

INSTANTIATE_TEST_SUITE_P(
    Balls, TakeThrowHit,
    ::testing::Values(ThrowCase{"ThrownKnocksDownInMode1", 1, false, 99, false, 1, 1, 3, "throwcount"},
                      ThrowCase{"ThrownOnTheLastLifeEliminates", 1, false, 1, true, 1, 1, 3, "throwcount"},
                      ThrowCase{"ThrownOnTheSecondLastLifeKnocksDownInMode2", 2, false, 2, false, 1, 1, 3, "throwcount"},
                      ThrowCase{"ThrownScoresNoGoldNorPointInMode3", 3, false, 99, false, 0, 0, 0, "throwcount"},
                      ThrowCase{"CannonScoresAndPaysInMode3", 3, true, 99, false, 1, 2, 4, "firecount"},
                      ThrowCase{"CannonOnTheLastLifeEliminatesInMode1", 1, true, 1, true, 1, 1, 3, "firecount"}),
    [](const ::testing::TestParamInfo<ThrowCase>& p) { return std::string(p.param.name); });

// What one contact of a ball with a body does, by who threw it, what kind of ball it is and the
// state of the body and the match. "Unarmed" balls are thrown ones in their first three steps
// (tag "CanCatch"); a held ball has no flight and is never a hit.
struct ContactCase {
    const char* name;
    bool victimIsBot;
    int owner;  ///< 0 nobody, 1 the player, 2 the bot
    int rollerType;
    bool armed;
    bool flying;
    bool victimStood;
    bool victimInvincible;
    bool matchOver;
    // What follows.
    int livesLost;
    bool hitDown;
    bool spawning;
    bool invincibleAfter;
    int playerScore, botScore;
    int lukycount, hitedcount;
};

class BallContact : public HitRules, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(BallContact, FollowsTheRuleOfItsKind) {
    const ContactCase& c = GetParam();
    Cast(1);
    Steps(1);
    Character& victim = c.victimIsBot ? bot : player;
    victim.body->isStandUp = c.victimStood;
    victim.body->isInvincible = c.victimInvincible;
    victim.body->state = RoleState::Idle;
    if (c.matchOver) game->GameOver(1);
    const int lives = victim.info->Life();

    engine::Object* owner = c.owner == 1 ? player.root : c.owner == 2 ? bot.root : nullptr;
    engine::Object* ball = Ball(owner, c.rollerType, c.armed);
    if (c.flying) ball->AddComponent<CatchController>();
    victim.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(*ball));

    EXPECT_EQ(lives - victim.info->Life(), c.livesLost);
    EXPECT_EQ(victim.body->isHitDown, c.hitDown);
    EXPECT_EQ(victim.body->state == RoleState::Spawning, c.spawning);
    EXPECT_EQ(victim.body->isInvincible, c.invincibleAfter);
    EXPECT_EQ(Entry(kPlayerSlot)->score, c.playerScore);
    EXPECT_EQ(Entry(kBotSlot)->score, c.botScore);
    EXPECT_EQ(Stat("lukycount"), c.lukycount);
    EXPECT_EQ(game->roundPlayerDataInfo.roundlukycount, c.lukycount);
    EXPECT_EQ(Stat("hitedcount"), c.hitedcount);
}

constexpr int kThrown = BallInfo::kThrownBall;
constexpr int kCannon = BallInfo::kCannonBall;

INSTANTIATE_TEST_SUITE_P(
    Balls, BallContact,
    ::testing::Values(
        //          name                              bot    own roller  armed  fly   stood  inv    over   lost down   spawn  invA   P  B  luck hit
        ContactCase{"BotHitsThePlayer",               false, 2, kThrown, true,  true, true,  false, false, 1,   true,  true,  true,  0, 1, 0, 1},
        ContactCase{"CannonHitsThePlayer",            false, 2, kCannon, true,  true, true,  false, false, 1,   true,  true,  true,  0, 1, 0, 1},
        ContactCase{"OwnBallDoesNothing",             false, 1, kThrown, true,  true, true,  false, false, 0,   false, false, false, 0, 0, 0, 0},
        ContactCase{"InvinciblePlayerIsLucky",        false, 2, kThrown, true,  true, true,  true,  false, 0,   false, false, true,  0, 0, 1, 0},
        ContactCase{"OwnBallOnAnInvinciblePlayer",    false, 1, kThrown, true,  true, true,  true,  false, 0,   false, false, true,  0, 0, 1, 0},
        ContactCase{"UnknownKindOnlyShields",         true,  1, 0,       true,  true, true,  false, false, 0,   false, false, true,  0, 0, 0, 0},
        ContactCase{"InvincibleBotIsUntouched",       true,  1, kThrown, true,  true, true,  true,  false, 0,   false, false, true,  0, 0, 0, 0},
        ContactCase{"NoCreditWithoutAThrower",        true,  0, kThrown, true,  true, true,  false, false, 1,   true,  true,  true,  0, 0, 0, 0},
        ContactCase{"GameOverIgnoresHits",            true,  1, kThrown, true,  true, true,  false, true,  0,   false, false, false, 0, 0, 0, 0},
        ContactCase{"GameOverIgnoresHitsOnThePlayer", false, 2, kCannon, true,  true, true,  false, true,  0,   false, false, false, 0, 0, 0, 0},
        ContactCase{"UnarmedBallPushesOverAStander",  true,  1, kThrown, false, true, true,  false, false, 1,   false, true,  true,  0, 0, 0, 0},
        ContactCase{"UnarmedBallPassesALyingBot",     true,  1, kThrown, false, true, false, false, false, 0,   false, false, false, 0, 0, 0, 0},
        ContactCase{"UnarmedBallOnAnInvinciblePlayer",false, 2, kThrown, false, true, true,  true,  false, 0,   false, false, true,  0, 0, 1, 0},
        ContactCase{"AHeldBallIsNoHit",               true,  1, kThrown, false, false,true,  false, false, 0,   false, false, false, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<ContactCase>& p) { return std::string(p.param.name); });

// A sticky ball that catches the player drags it (the sticky-drag round) until the ball ends, by any of
// its ends; then the match plays on, unless it ended meanwhile: game over stays game over.
struct DragCase {
    const char* name;
    int end;  ///< 0 lifetime, 1 fell out of the world, 2 stopped
    bool gameOverMeanwhile;
};

class StickyDrag : public HitRules, public ::testing::WithParamInterface<DragCase> {};

TEST_P(StickyDrag, EndsWithTheBall) {
    const DragCase& c = GetParam();
    Cast(1);
    Steps(1);
    player.body->isStandUp = true;
    const int lives = player.info->Life();
    engine::Object* ball = Ball(bot.root, kThrown, true);
    BallInfo* info = ball->GetComponent<BallInfo>();
    ASSERT_TRUE(info->allBallInfo);
    info->allBallInfo->function = tumble::AllBallDataInfo::kFunctionSticky;
    info->allBallInfo->time = 0.5f;
    manager->AddThrown(*ball);
    auto* flight = ball->AddComponent<CatchController>();
    flight->beginPos = Vector3(5.0f, 3.0f, 0.0f);
    flight->endPos = Vector3(5.0f, 3.0f, 50.0f);
    engine::Handle<engine::Object> held(ball);

    player.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(*ball));
    EXPECT_EQ(game->gameState(), tumble::RoundState::StickyDrag);
    EXPECT_EQ(player.body->state, RoleState::Dead);
    EXPECT_EQ(player.info->Life(), lives);
    EXPECT_EQ(Entry(kBotSlot)->score, 0);
    ASSERT_TRUE(info->isMass);
    ASSERT_EQ(info->massPlayerList.size(), 1u);
    EXPECT_EQ(info->massPlayerList[0].Get(), &player.body->object());

    Steps(1);
    if (c.end == 0) info->StartAliveTime();
    // A throw over the stage's edge: the path goes on down past the end of the world.
    if (c.end == 1)
        flight->path = tumble::ParabolaPath(Vector3(150.0f, 3.0f, 0.0f), Vector3(150.0f, -30.0f, 10.0f), 1.0f, -9.8f);
    if (c.end == 2) {
        flight->state = 1;
        ball->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);
    }
    if (c.gameOverMeanwhile) game->GameOver(1);
    for (int i = 0; i < 3 * kStepsPerSecond && held; ++i) Steps(1);
    EXPECT_FALSE(held);
    EXPECT_TRUE(manager->throwCatchList.empty());
    EXPECT_EQ(game->gameState(), c.gameOverMeanwhile ? tumble::RoundState::GameOver : tumble::RoundState::Playing);
}

INSTANTIATE_TEST_SUITE_P(Balls, StickyDrag,
                         ::testing::Values(DragCase{"Lifetime", 0, false}, DragCase{"FallsOut", 1, false},
                                           DragCase{"Stops", 2, false}, DragCase{"LifetimeAfterGameOver", 0, true},
                                           DragCase{"StopsAfterGameOver", 2, true}),
                         [](const ::testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

// The end of a sticky ball that dragged a bot hands the bot back to the bots the match
// controller was handed.
TEST_F(HitRules, AStickyBallsEndHandsADraggedBotToTheMatchsBots) {
    struct Heard final : tumble::MatchBots {
        engine::Object* reset = nullptr;
        void ResetBot(engine::Object& body) override { reset = &body; }
    } bots;
    Cast(1);
    game->bots = &bots;
    engine::Object* ball = Ball(player.root, kThrown, true);
    BallInfo* info = ball->GetComponent<BallInfo>();
    ASSERT_TRUE(info->allBallInfo);
    info->allBallInfo->function = tumble::AllBallDataInfo::kFunctionSticky;
    info->isMass = true;
    info->massPlayerList.emplace_back(&bot.body->object());
    CatchController::ReleaseDragged(*info);
    EXPECT_EQ(bots.reset, &bot.body->object());
    EXPECT_FALSE(info->isMass);
}

// The player's last life: the player is out at once and the match ends with the removal 3 s
// later, whoever is still standing. A second ball on the eliminated player still costs a life
// and credits its thrower, but starts no second removal.
TEST_F(HitRules, ThePlayersEliminationEndsTheMatchThreeSecondsLater) {
    Cast(1);
    Steps(1);
    player.info->SetLife(1);
    player.body->isStandUp = true;
    CubeCollider& part = *player.body->GetComponent<CubeCollider>();
    part.OnCollisionEnter(ContactWith(*Ball(bot.root, kThrown, true)));
    EXPECT_EQ(player.body->state, RoleState::Dead);
    EXPECT_FALSE(Entry(kPlayerSlot)->isAlive);
    EXPECT_TRUE(game->isFirstBlood);
    EXPECT_EQ(Entry(kBotSlot)->score, 1);

    player.body->isInvincible = false;
    player.body->object().GetComponentsInChildren<CubeCollider>().back()->OnCollisionEnter(ContactWith(*Ball(bot.root, kThrown, true)));
    EXPECT_EQ(player.info->Life(), 0) << "a character already out has no life left to lose";
    EXPECT_EQ(Entry(kBotSlot)->score, 2);

    Steps(kStepsPerSecond * 29 / 10);
    EXPECT_EQ(game->gameState(), tumble::RoundState::Playing);
    Steps(kStepsPerSecond / 5);
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
    EXPECT_EQ(game->gameOverReason, 2);
    EXPECT_EQ(game->allPlayerList.size(), 1u);
    EXPECT_EQ(game->allPlayerList[0].Get(), bot.root);
}

// A snowball holds the player (Dead, as the capture leaves it, yet still in the match) when a
// thrown or a cannon ball takes its last life: the player is out there and then, and the match
// ends with the removal 3 s later.
class CapturedPlayer : public HitRules, public ::testing::WithParamInterface<int> {};

TEST_P(CapturedPlayer, HitForItsLastLifeIsOutAndTheMatchEnds) {
    Cast(1);
    Steps(1);
    player.info->SetLife(1);
    player.body->isStandUp = true;
    engine::Object* snowball = Ball(bot.root, kThrown, true);
    BallInfo* info = snowball->GetComponent<BallInfo>();
    ASSERT_TRUE(info->allBallInfo);
    info->allBallInfo->function = tumble::AllBallDataInfo::kFunctionSticky;
    manager->AddThrown(*snowball);
    auto* flight = snowball->AddComponent<CatchController>();
    flight->beginPos = Vector3(5.0f, 3.0f, 0.0f);
    flight->endPos = Vector3(5.0f, 3.0f, 50.0f);
    CubeCollider& part = *player.body->GetComponent<CubeCollider>();
    part.OnCollisionEnter(ContactWith(*snowball));
    ASSERT_EQ(player.body->state, RoleState::Dead);
    ASSERT_EQ(game->gameState(), tumble::RoundState::StickyDrag);
    Steps(42);
    ASSERT_TRUE(info->isMass) << "the snowball still holds the player";

    part.OnCollisionEnter(ContactWith(*Ball(bot.root, GetParam(), true)));
    EXPECT_EQ(player.info->Life(), 0);
    EXPECT_FALSE(Entry(kPlayerSlot)->isAlive);
    EXPECT_TRUE(game->isFirstBlood);
    Steps(kStepsPerSecond * 31 / 10);
    EXPECT_EQ(game->gameState(), tumble::RoundState::GameOver);
    EXPECT_EQ(game->gameOverReason, 2);
}

INSTANTIATE_TEST_SUITE_P(Balls, CapturedPlayer, ::testing::Values(kThrown, kCannon),
                         [](const ::testing::TestParamInfo<int>& p) {
                             return std::string(p.param == kThrown ? "Thrown" : "Cannon");
                         });

// A falling water pipe hurts whoever it touches; the body that set the gear off is credited,
// and the player's credit for a bot pays coins. Without a gear-setter nobody is credited. Once
// the match is over a pipe still falling hurts nobody and credits nothing: the results stand.
struct PipeCase {
    const char* name;
    bool victimIsBot;
    int setter;  ///< 0 nobody, 1 the player, 2 the bot
    int playerScore, botScore;
    bool paid;
    bool gameOver = false;  ///< the match ended before the pipe came down
};

class WaterPipe : public HitRules, public ::testing::WithParamInterface<PipeCase> {};

TEST_P(WaterPipe, HurtsAndCreditsTheGearSetter) {
    const PipeCase& c = GetParam();
    Cast(1);
    Steps(1);
    Character& victim = c.victimIsBot ? bot : player;
    if (c.setter == 1) game->validBody = player.body;
    if (c.setter == 2) game->validBody = bot.body;
    const int lives = victim.info->Life();
    const RoleState before = victim.body->state;
    if (c.gameOver) game->GameOver(1);
    engine::Object* pipe = engine::Object::Create("pipe");
    pipe->SetTag(CubeCollider::WATERPIPE_TAG);
    victim.body->GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(*pipe));
    EXPECT_EQ(victim.info->Life(), c.gameOver ? lives : lives - 1);
    EXPECT_EQ(victim.body->isHitDown, !c.gameOver);
    EXPECT_EQ(victim.body->isInvincible, !c.gameOver);
    if (c.gameOver) EXPECT_EQ(victim.body->state, before) << "nobody is knocked down";
    EXPECT_EQ(Entry(kPlayerSlot)->score, c.playerScore);
    EXPECT_EQ(Entry(kBotSlot)->score, c.botScore);
    Steps(kStepsPerSecond * 3 / 2);
    if (c.paid) {
        EXPECT_GE(game->roundPlayerDataInfo.mostgold, 1);
    } else {
        EXPECT_EQ(game->roundPlayerDataInfo.mostgold, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Balls, WaterPipe,
                         ::testing::Values(PipeCase{"PlayerSetTheGearForABot", true, 1, 1, 0, true},
                                           PipeCase{"BotSetTheGearForThePlayer", false, 2, 0, 1, false},
                                           PipeCase{"NobodySetTheGear", true, 0, 0, 0, false},
                                           PipeCase{"PlayerSetTheGearForABotAfterGameOver", true, 1, 0, 0, false, true},
                                           PipeCase{"BotSetTheGearForThePlayerAfterGameOver", false, 2, 0, 0, false, true}),
                         [](const ::testing::TestParamInfo<PipeCase>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The gunner's stand-in on the tower carries the ragdoll's hit parts too, but it is a picture of
// the character: a ball that touches it takes no life and knocks nothing down.
TEST_F(HitRules, TheGunnersStandInTakesNoHit) {
    Cast(1);
    Steps(1);
    auto* role = player.root->AddComponent<tumble::Role>();
    role->isModel = true;
    player.body->player = role;
    player.body->state = RoleState::Idle;
    const int lives = player.info->Life();
    engine::Object& chest = *player.body->ragdoll->partChest.transform.Get();
    ASSERT_NE(chest.GetComponent<CubeCollider>(), nullptr);
    chest.GetComponent<CubeCollider>()->OnCollisionEnter(ContactWith(*Ball(bot.root, kThrown, true)));
    EXPECT_EQ(player.info->Life(), lives);
    EXPECT_EQ(player.body->state, RoleState::Idle);
    EXPECT_FALSE(player.body->isHitDown);
}

}  // namespace
