/*
 * Runs a bot through whole world frames beside a match controller, a roster and a score entry, and
 * checks what the match makes of it: lives lost by falling, the gear tile, the tower pad, a
 * landing guard and the map root it finds. The base fixture builds floor, match, roster, bot and
 * score entry, then steps once. Two derived fixtures add a StartGame, whose readyGamesIsGO gates
 * the tile and the pad. Their tests switch the floor's tag to put the bot on or off a tile without
 * moving it, then step frames and read the outcome.
 */
#include <algorithm>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "LiveBotMatch.h"
#include "BotFixture.h"
#include "characters/CharacterTestUtil.h"
#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AIBodyController.h"
#include "ai/AILogic.h"
#include "arena/GearPositionController.h"
#include "arena/GroundGearController.h"
#include "arena/GuardController.h"
#include "arena/MyFootCollision.h"
#include "arena/TowerGear.h"
#include "arena/TowerGearController.h"
#include "characters/PlayerInfo.h"
#include "characters/Ragdoll.h"
#include "core/EventCenter.h"
#include "core/GameData.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "match/CubeCollider.h"
#include "engine/physics/BoxCollider.h"
#include "records/StatisticalDataManager.h"
#include "match/GameController.h"
#include "records/MatchSetup.h"
#include "match/PlayerScore.h"
#include "match/StartGame.h"

namespace {

using engine::Vector3;
using tumble::AIBody;
using tumble::GameController;
using RoleState = tumble::GameConstants::RoleState;

constexpr float kStep = 0.02f;
// The inverse of kStep, used to turn seconds into frames; the two must change together.
constexpr int kStepsPerSecond = 50;

/// A bot on a floor in a match: the match controller keeping the player lists, the roster that
/// brings fallen bots back, the bot's score entry.
class AIBodyMatchTest : public testutil::BodyTestWorld {
protected:
    void SetUp() override {
        BodyTestWorld::SetUp();
        // The top lies at y 0 and the edges 30 from the middle, so the x of 100 used for falls is
        // well clear of it.
        floor_ = testutil::MakeBox({0.0f, -10.0f, 0.0f}, {60.0f, 20.0f, 60.0f}, tumble::names::kTagGround, 0.0f,
                                   tumble::names::kLayerIgnoreLadder);
        game_ = engine::Object::Create("GameController")->AddComponent<GameController>();
        // A survival match: three lives each.
        auto setup = std::make_shared<tumble::MatchSetup>();
        setup->mode = 2;
        game_->context = std::make_shared<tumble::MatchContext>(setup);
        roster_ = engine::Object::Create("AILogic")->AddComponent<tumble::AILogic>();
        tumble::AILogic::Instance = roster_;
        roster_->matchLinks = testutil::LiveMatchLinks();
        roster_->match = testutil::LiveBotMatch();
        bot_ = testutil::MakeBot();
        game_->addAIPlayer(*bot_.root);
        score_ = std::make_shared<tumble::PlayerScore>();
        // The role gets the bare pointer; score_ owns the entry and has to live as long as the bot
        // may use it.
        bot_.role->playerScore = score_.get();
        Steps(1);
    }
    void TearDown() override {
        // The flag is static, so it is cleared here too, in case a test ended before its own
        // reset.
        tumble::GameData::IsNewPlayerHelp = false;
        BodyTestWorld::TearDown();
    }
    void Steps(int n) { Frames(n, kStep); }
    bool Has(const std::vector<engine::Handle<engine::Object>>& list) const {
        return std::any_of(list.begin(), list.end(), [this](const auto& h) { return h.Get() == bot_.root; });
    }
    /// The bot, standing, is carried off the floor's edge to below the stage.
    void FallOff() {
        // A counted fall leaves the bot Spawning, so a repeated fall has to start from Idle again.
        bot_.body->state = RoleState::Idle;
        bot_.body->SetPosition(Vector3(100.0f, -10.5f, 0.0f));
        Steps(1);
    }

    engine::Object* floor_ = nullptr;
    GameController* game_ = nullptr;
    tumble::AILogic* roster_ = nullptr;
    testutil::Bot bot_;
    std::shared_ptr<tumble::PlayerScore> score_;
};

// Whether a fall still counts depends on the score entry's isAlive, not on the Dead state: a Dead
// bot with a live entry loses a life, one already counted out is left as it is. A hit spares the
// life, yet with 0 lives left the bot goes out all the same. Training spawns it again even at 0.
TEST_F(AIBodyMatchTest, FallingOffCostsALifeUnlessAHitDidAndTheLastLifeTakesTheBotOutOnce) {
    struct Case {
        const char* what;
        int lives;
        bool hitDown;
        RoleState before;
        bool out;  ///< the bot's entry was counted out before the fall
        bool training;
        int livesAfter;
        RoleState after;
        bool listed, active;
    };
    // A snowball's capture leaves a bot Dead without counting it out: below the stage it falls
    // off as any other bot does.
    const Case cases[] = {
        {"a plain fall", 3, false, RoleState::Idle, false, false, 2, RoleState::Spawning, true, true},
        {"a fall after a hit", 3, true, RoleState::Idle, false, false, 3, RoleState::Spawning, true, true},
        {"the second-last life", 2, false, RoleState::Idle, false, false, 1, RoleState::Spawning, true, true},
        {"the last life", 1, false, RoleState::Idle, false, false, 0, RoleState::Dead, false, false},
        {"already out", 0, false, RoleState::Dead, true, false, 0, RoleState::Dead, true, true},
        {"the last life in training", 1, false, RoleState::Idle, false, true, 0, RoleState::Spawning, true, true},
        {"held by a snowball", 2, false, RoleState::Dead, false, false, 1, RoleState::Spawning, true, true},
        {"held by a snowball at its last life", 1, false, RoleState::Dead, false, false, 0, RoleState::Dead, false, false},
        {"no life left after a hit, not yet out", 0, true, RoleState::Spawning, false, false, 0, RoleState::Dead, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new world and a second SetUp. The reset comes first, so the old bot is
        // gone before SetUp replaces the score entry it points to.
        engine::World::Reset();
        SetUp();
        tumble::GameData::IsNewPlayerHelp = c.training;
        bot_.info->SetLife(c.lives);
        bot_.body->isHitDown = c.hitDown;
        bot_.body->state = c.before;
        score_->isAlive = !c.out;
        // The same spot as in FallOff, which is not used here because it would overwrite the state
        // the case starts from.
        bot_.body->SetPosition(Vector3(100.0f, -10.5f, 0.0f));
        Steps(1);

        EXPECT_EQ(bot_.info->Life(), c.livesAfter);
        EXPECT_EQ(bot_.body->state, c.after);
        // SetUp put the bot on both lists, so the case that is already out expects to find it
        // there still: a second fall must not take it out again.
        EXPECT_EQ(Has(game_->AIPlayerList), c.listed);
        EXPECT_EQ(Has(game_->allPlayerList), c.listed);
        EXPECT_EQ(bot_.root->activeSelf(), c.active);
        // The entry stays alive unless it was out before or this fall ends in Dead. Held by a
        // snowball with 2 lives, the bot goes from Dead to Spawning and still counts as alive.
        EXPECT_EQ(score_->isAlive, !c.out && c.after != RoleState::Dead);
        if (c.after == RoleState::Spawning) {
            EXPECT_GT(bot_.ball->transform().position().y, 10.0f) << "dropped in again from the sky";
            // Set just when the fall itself, not an earlier hit, is what brought the bot down.
            EXPECT_EQ(bot_.body->isFallDown, !c.hitDown);
        }
        tumble::GameData::IsNewPlayerHelp = false;
    }
}

// The lives come from the match set-up: 3 go to 2, then 1, and the third fall takes the bot out of
// both lists.
TEST_F(AIBodyMatchTest, EachPlainFallCostsOneLifeAndTheThirdIsTheLast) {
    for (int fall = 1; fall <= 2; ++fall) {
        FallOff();
        EXPECT_EQ(bot_.info->Life(), 3 - fall);
        EXPECT_EQ(bot_.body->state, RoleState::Spawning);
    }
    FallOff();
    EXPECT_EQ(bot_.body->state, RoleState::Dead);
    EXPECT_FALSE(Has(game_->AIPlayerList));
    EXPECT_FALSE(Has(game_->allPlayerList));
    EXPECT_FALSE(score_->isAlive);
}

// ---------------------------------------------------------------------------------------------
// The gear tile

class AIBodyGearTest : public AIBodyMatchTest {
protected:
    void SetUp() override {
        AIBodyMatchTest::SetUp();
        tumble::StatisticalDataManager::InitManager();
        events_ = engine::Object::Create("Events")->AddComponent<tumble::EventCenter>();
        // Keeps the last event as "code value" text, so one comparison covers both parts.
        events_->AddEventListener(tumble::kMissionCounterEvent, [this](const auto& code, const auto& value, const auto&) {
            ++missionEvents_;
            missionLine_ = code.ToText() + " " + value.ToText();
        });
        start_ = engine::Object::Create("StartGame")->AddComponent<tumble::StartGame>();
        map_ = engine::Object::Create(tumble::names::kMap1);
        gear_ = map_->AddComponent<tumble::GearPositionController>();
        engine::Object* fill = engine::Object::Create("Groundgearslider");
        gauge_ = fill->AddComponent<tumble::GroundGearController>();
        // Hidden at first, so that a test can see the filling show it.
        fill->SetActive(false);
        tumble::GearPositionController::GroundGearSlider = fill;
        bot_.body->m_stage = map_;
        // The bot stands on the lit tile.
        bot_.body->SpawnAt(Vector3(0.0f, 0.5f, 0.0f));
        // Waits up to 500 frames for the bot to stand and simply goes on if it does not. The floor
        // gets the tile's tag only afterwards, so the fill starts at 0 when the test begins.
        for (int i = 0; i < 10 * kStepsPerSecond && !bot_.body->isStandUp; ++i) Steps(1);
        floor_->SetTag(tumble::names::kTagEffectPos);
        tumble::GearPositionController::GearStageModel = floor_;  // the tile shown now
        start_->readyGamesIsGO = true;
    }
    // Read before and after an opening, so a test depends on the difference and not on the
    // starting count.
    int OpenGearStatistic() const {
        return tumble::StatisticalDataManager::instance->GetData<int>("opengearcount");
    }

    tumble::EventCenter* events_ = nullptr;
    tumble::StartGame* start_ = nullptr;
    engine::Object* map_ = nullptr;
    tumble::GearPositionController* gear_ = nullptr;
    tumble::GroundGearController* gauge_ = nullptr;
    int missionEvents_ = 0;
    std::string missionLine_;  ///< code and value of the last mission event
};

TEST_F(AIBodyGearTest, ABotOpeningTheGearIsCreditedAsThePlayerIs) {
    ASSERT_TRUE(bot_.body->isStandUp);
    const int before = OpenGearStatistic();
    // Two openings are stored already, so this one is the third, the number the mission asks for.
    engine::Preferences::SetInt("OpenGearCount", 2);
    // One second of the two needed: the gauge should stand at half.
    Steps(kStepsPerSecond);
    EXPECT_TRUE(bot_.body->openSliderAi);
    EXPECT_NEAR(gauge_->GetPercent(), 0.5f, 0.02f);
    EXPECT_TRUE(gauge_->object().activeSelf());
    EXPECT_FALSE(gear_->isOpenSlider);

    // 50 and 52 frames make 2.04 s; the two extra frames keep rounding of the summed steps from
    // deciding the test.
    Steps(kStepsPerSecond + 2);
    EXPECT_TRUE(gear_->isOpenSlider) << "2 s alone on the tile";
    EXPECT_EQ(game_->validBody.Get(), bot_.body);
    EXPECT_EQ(gauge_->GetPercent(), 0.0f);
    EXPECT_FALSE(gauge_->object().activeSelf());
    EXPECT_FALSE(bot_.body->openSliderAi);
    // Its victims score for it, and the opening counts for the statistics and the daily
    // mission "打开机关 3 次" as the player's would.
    EXPECT_EQ(OpenGearStatistic(), before + 1);
    EXPECT_EQ(game_->roundPlayerDataInfo.roundmostopengearcount, 1);
    EXPECT_EQ(missionEvents_, 1);
    EXPECT_EQ(missionLine_, "10 3");
}

TEST_F(AIBodyGearTest, SteppingOffTheTileOntoOtherGroundEmptiesTheFill) {
    // 25 frames are 0.5 s of 2, a fill of about 0.25, so there is something to lose when the tag
    // changes.
    Steps(kStepsPerSecond / 2);
    ASSERT_GT(gauge_->GetPercent(), 0.2f);
    floor_->SetTag(tumble::names::kTagGround);
    Steps(1);
    EXPECT_EQ(gauge_->GetPercent(), 0.0f);
    EXPECT_FALSE(bot_.body->openSliderAi);
    EXPECT_FALSE(gear_->isOpenSlider);
}

TEST_F(AIBodyGearTest, BeforeTheRoundStartsTheTileDoesNotFill) {
    // With the gate open, the same second would fill the gauge to half.
    start_->readyGamesIsGO = false;
    Steps(kStepsPerSecond);
    EXPECT_EQ(gauge_->GetPercent(), 0.0f);
    EXPECT_FALSE(bot_.body->openSliderAi);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The tower pad

namespace {

/// The pad sensor of a bot, counting what the bot tells it.
class RecordingFoot : public tumble::MyFootCollision {
public:
    int stays = 0, exits = 0;
    // Only counts; the base class's own reaction does not run.
    void CheckRayStay() override { ++stays; }
    void CheckRayExit() override { ++exits; }
};

class AIBodyTowerPadTest : public AIBodyMatchTest {
protected:
    void SetUp() override {
        AIBodyMatchTest::SetUp();
        game_->isHasTower = true;
        start_ = engine::Object::Create("StartGame")->AddComponent<tumble::StartGame>();
        start_->readyGamesIsGO = true;
        pads_ = engine::Object::Create("towergears")->AddComponent<tumble::TowerGearController>();
        engine::Object* pad = engine::Object::Create("towergear");
        pad_ = pad->AddComponent<tumble::TowerGear>();
        pads_->openTowerGear = pad;
        foot_ = bot_.ball->AddComponent<RecordingFoot>();
        // Puts the recorder in place of the bot's own sensor, so the bot's calls end up in the
        // counters.
        bot_.body->myFootCollision = foot_;
        // The bot stands where the pad is.
        floor_->SetTag(tumble::names::kTagTowerGear);
        // The whole floor carries the pad's tag, while the pad object that can be held is the
        // separate one in openTowerGear.
        bot_.body->SetPosition(Vector3(0.0f, 0.3f, 0.0f));
    }

    tumble::StartGame* start_ = nullptr;
    tumble::TowerGearController* pads_ = nullptr;
    tumble::TowerGear* pad_ = nullptr;
    RecordingFoot* foot_ = nullptr;
};

// A stay is reported in each frame on the pad, 3 in 3 frames, but the exit only once: the first
// frame off it frees the pad, and the next two have nothing to let go.
TEST_F(AIBodyTowerPadTest, ABotTakesAFreePadStaysOnItAndLetsItGoOnceWhenItStepsOff) {
    Frames(3, kStep);
    EXPECT_EQ(pad_->GetBody(), bot_.ball);
    EXPECT_EQ(foot_->stays, 3);
    EXPECT_EQ(foot_->exits, 0);

    floor_->SetTag(tumble::names::kTagGround);
    Frames(3, kStep);
    EXPECT_EQ(pad_->GetBody(), nullptr);
    EXPECT_EQ(foot_->stays, 3);
    EXPECT_EQ(foot_->exits, 1);
}

TEST_F(AIBodyTowerPadTest, APadAnotherBodyHoldsIsLeftAloneAndBeforeGoNothingHappens) {
    engine::Object* other = engine::Object::Create("other");
    pad_->SetBody(other);
    Frames(3, kStep);
    EXPECT_EQ(pad_->GetBody(), other);
    EXPECT_EQ(foot_->stays, 0);
    floor_->SetTag(tumble::names::kTagGround);
    Frames(1, kStep);
    EXPECT_EQ(pad_->GetBody(), other) << "only its own body frees a pad";
    EXPECT_EQ(foot_->exits, 0);

    // The holder itself frees the pad, so in the last part only the closed gate can keep the bot
    // from taking it.
    pad_->ClearBody(other);
    floor_->SetTag(tumble::names::kTagTowerGear);
    start_->readyGamesIsGO = false;
    Frames(3, kStep);
    EXPECT_EQ(pad_->GetBody(), nullptr);
    EXPECT_EQ(foot_->stays, 0);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Landing guards of characters dropping in side by side

namespace {

TEST_F(AIBodyMatchTest, ALandingGuardTakesAnyPartsFallSpeedButStepsAsideOnlyForItsOwnBody) {
    testutil::Bot other = testutil::MakeBot(Vector3(5.0f, 0.2f, 0.0f));
    ASSERT_NE(other.body, nullptr);
    // Instantiate looks the guard up by name, so its template has to be registered before.
    tumble::RegisterGuardTemplate();
    engine::Object* guardObject = engine::Assets::Instantiate(tumble::names::kGuardTemplate);
    ASSERT_NE(guardObject, nullptr);
    guardObject->GetComponent<tumble::GuardController>()->body = bot_.body;
    auto* box = guardObject->GetComponent<engine::BoxCollider>();

    // The contact is filled in by hand and passed straight to the hips' handler. No frame runs
    // between setting the speed of -30 and reading it back, so a zero can only come from the
    // handler.
    engine::Collision contact;
    contact.gameObject = guardObject;
    contact.collider = box;
    contact.transform = &guardObject->transform();
    const auto meet = [&](const testutil::Bot& who) {
        engine::Object& hips = *who.body->ragdoll->partHips.transform.Get();
        hips.GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0.0f, -30.0f, 0.0f));
        hips.GetComponent<tumble::CubeCollider>()->OnCollisionEnter(contact);
        return hips.GetComponent<engine::Rigidbody>()->velocity();
    };

    // The neighbour has to go first: the guard's own body switches the box off, after which
    // nothing would show that a neighbour leaves it on.
    EXPECT_EQ(meet(other), Vector3(0.0f)) << "a neighbour lands softly on it too";
    EXPECT_TRUE(box->enabled()) << "and leaves it to its body";
    EXPECT_EQ(meet(bot_), Vector3(0.0f));
    EXPECT_FALSE(box->enabled());
}

}  // namespace

namespace {

TEST_F(AIBodyMatchTest, AtTheMatchStartTheBotFindsTheMapRootOfTheMatchsMap) {
    for (int rad : {1, 2, 3}) {
        SCOPED_TRACE(rad);
        game_->rad = rad;
        // Roots of earlier rounds stay in the world, so by the third round there are three, and
        // the bot must pick the one whose number matches rad.
        engine::Object* root = engine::Object::Create(std::string(tumble::names::kMapRootPrefix) + std::to_string(rad));
        // A new bot for each round, made once the root exists, because the lookup is checked after
        // its first step. The x of 3, 6 and 9 keeps the bots apart.
        testutil::Bot late = testutil::MakeBot(Vector3(static_cast<float>(rad) * 3.0f, 0.2f, 3.0f));
        Steps(1);
        EXPECT_EQ(late.body->m_stage.Get(), root);
    }
}

}  // namespace
