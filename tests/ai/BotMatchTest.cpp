// Bots in play from end to end: a bot with its own brain takes a ball from a magic box, walks
// into its throwing band and hits a character that stands still; and a whole match whose bot
// tables are missing from the data folder still plays out with four bots on their defaults.
#include <algorithm>
#include "SourceData.h"
#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "LiveBotMatch.h"
#include "BotFixture.h"
#include "TestWorld.h"
#include "ai/AI.h"
#include "ai/AIBody.h"
#include "ai/AIController1.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "ai/AIStartGame.h"
#include "ai/NPCTableReaders.h"
#include "core/Names.h"
#include "core/XmlLoader.h"
#include "engine/physics/BoxCollider.h"
#include "characters/PlayerInfo.h"
#include "characters/Role.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "match/BallInfo.h"
#include "match/BallStage.h"
#include "match/CatchManager.h"
#include "match/MatchBots.h"
#include "match/CubeCollider.h"
#include "match/GameController.h"
#include "match/LiveMatchSide.h"
#include "match/Logic.h"
#include "match/PlayerScore.h"
#include "records/LoadPlayerLevelXML.h"
#include "scenes/HeadlessMatch.h"

namespace {

using engine::Vector3;
using RoleState = tumble::GameConstants::RoleState;

float Flat(const Vector3& a, const Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

/// The roster's own answers, counting the magic box openings the hit rules report for a bot.
class MagicBoxSpy final : public tumble::MatchBots {
public:
    int opened = 0;
    tumble::MatchBots* roster = &tumble::MatchBots::NoBots();  ///< the roster's own answers
    void StartGame() override { roster->StartGame(); }
    void OnMagicBox(engine::Object& botRole) override {
        ++opened;
        roster->OnMagicBox(botRole);
    }
};

/// A flat floor in a mode-1 match with the packaged tables read (the bots' as well, at the first
/// medal level), one magic box at a fixed point, the player standing still with no input, and
/// one bot of the roster whose brain the factory made.
class BotAgainstAStillTarget : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        engine::Random::Global().Seed(2024);
        engine::Preferences::SetInt("MadelLevelId", 1);
        engine::Object* readers = engine::Object::Create("BotReaders");
        readers->AddComponent<tumble::LoadPlayerLevelXML>();
        tumble::AddNPCTableReaders(*readers);
        Frames(3);
        ASSERT_TRUE(tumble::XmlLoader::FailedReads().empty());
        StartMatch(1);
        Floor();
        // The stage's under-plate, which tells a bot it is over the arena, and its centre.
        engine::Object* base = engine::Object::Create("StageBase");
        base->SetLayer(tumble::names::kLayerTowerBase);
        base->transform().SetPosition(Vector3(0.0f, -3.0f, 0.0f));
        auto* plate = base->AddComponent<engine::BoxCollider>();
        plate->SetSize(Vector3(200.0f, 1.0f, 200.0f));
        plate->SetIsTrigger(true);
        game->mapcenter = engine::Object::Create("MapCenter");
        manager->boxPoint = [] { return kBox; };

        player = AddCharacter(false, kPlayerAt, 0);
        // The player's root as a match knows it, so the bots can tell its body; nobody feeds it
        // input, so it stands where it lands.
        auto* role = player.root->AddComponent<tumble::Role>();
        role->human = player.body;
        role->controls = player.controls;

        // The roster as a match sets it up: its answers handed to the match (a floor has no
        // spawn points, so it makes no bots of its own), then one bot made the roster's way.
        roster = engine::Object::Create("AILogic")->AddComponent<tumble::AILogic>();
        tumble::AILogic::Instance = roster;
        roster->matchLinks = testutil::LiveMatchLinks();
        roster->match = testutil::LiveBotMatch();
        {
            engine::LogCapture quiet;
            roster->Init({1, 2, 3, 4});
        }
        ASSERT_TRUE(roster->players.empty());
        spyBots.roster = roster->bots;
        game->bots = &spyBots;

        bot = testutil::MakeBot(kBotAt);
        ASSERT_NE(bot.body, nullptr);
        ASSERT_NE(bot.role->playerScore.Get(), nullptr) << "the roster gave the bot a score entry";
        game->addAIPlayer(*bot.root);
        // Dropped in the roster's way, at the stage's birth point where no spawn points are.
        tumble::Logic::birthPoint = kBotAt;
        roster->resetPlayer(*bot.body);
        StandUp({player.body});
        for (int i = 0; i < 10 * kStepsPerSecond && !bot.body->isStandUp; ++i) Steps(1);
        ASSERT_TRUE(bot.body->isStandUp);
        manager->CreateCatchs();
        ASSERT_FALSE(manager->catchList.empty());
    }
    void TearDown() override {
        tumble::AIStartGame::disableInput = false;
        BallStage::TearDown();
    }

    MagicBoxSpy spyBots;  ///< the bots' answers, with the magic box watched
    static constexpr Vector3 kPlayerAt{0.0f, 0.2f, 0.0f};
    static constexpr Vector3 kBotAt{-12.0f, 0.2f, 3.0f};
    static constexpr Vector3 kBox{-6.0f, 0.0f, 10.0f};

    testutil::Character player;
    testutil::Bot bot;
    tumble::AILogic* roster = nullptr;
};

// The whole chain with the bot's own brain and body: it fetches a ball from the box, closes on
// the player, throws from inside its band, and the ball takes a life off the player and scores
// on the bot's entry, all within the time bound.
TEST_F(BotAgainstAStillTarget, TheBotFetchesABallClosesToItsBandThrowsAndHits) {
    auto* brain = dynamic_cast<tumble::AIController1*>(bot.role->aiController.get());
    ASSERT_NE(brain, nullptr) << "the factory gives a mode-1 bot the standard brain";
    ASSERT_TRUE(brain->m_Throw.has_value()) << "the first medal level's throw row";
    const float nearEdge = brain->playerNearDistance, farEdge = brain->playerFarDistance;
    ASSERT_LT(nearEdge, farEdge);
    // The bot starts out of reach of the player and of the box, so both walks are its own.
    ASSERT_GT(Flat(kBotAt, kPlayerAt), farEdge);
    ASSERT_GT(Flat(kBotAt, kBox), 3.0f);
    ASSERT_GT(Flat(kBox, kPlayerAt), farEdge);

    // The throw is told by the frame's end: the brain throws in its frame's thinking, before the
    // next step moves anybody, so the distance read then is the one the brain judged.
    int lastCount = 0, throws = 0, maxCount = 0;
    float throwDistance = std::numeric_limits<float>::quiet_NaN();
    engine::Object* thrownBall = nullptr;
    engine::World::AddLateHook([&] {
        const int count = bot.body->bulletCount();
        maxCount = std::max(maxCount, count);
        if (count < lastCount) {
            if (++throws == 1) {
                throwDistance = engine::Math3::Distance(bot.ball->transform().position(),
                                                        player.body->transform().position());
                for (const auto& h : manager->throwCatchList)
                    if (engine::Object* b = h.Get(); b && b->GetComponent<tumble::BallInfo>()->belongTo.Get() == bot.root)
                        thrownBall = b;
            }
        }
        lastCount = count;
    });

    tumble::PlayerScore& entry = *bot.role->playerScore.Get();
    ASSERT_EQ(entry.score, 0);
    const int lives = player.info->Life();
    // GO, as the match gives it: the bots' input goes through and the roster starts the brains.
    tumble::AIStartGame::disableInput = true;
    game->bots->StartGame();
    const auto hit = [&] { return player.info->Life() < lives; };
    for (int i = 0; i < 40 * kStepsPerSecond && !hit(); ++i) Steps(1);

    EXPECT_GE(spyBots.opened, 1) << "the hit rules saw the bot open a box";
    EXPECT_GE(maxCount, 1) << "and held its ball";
    ASSERT_GE(throws, 1) << "the bot never threw";
    EXPECT_NE(thrownBall, nullptr) << "the thrown ball flies as the bot's";
    EXPECT_GT(throwDistance, nearEdge) << "thrown from inside the band";
    EXPECT_LT(throwDistance, farEdge) << "thrown from inside the band";
    ASSERT_TRUE(hit()) << "the player still has all lives after 40 s";
    EXPECT_EQ(player.info->Life(), lives - 1) << "one hit, one life";
    EXPECT_EQ(entry.score, 1) << "the hit scored on the bot's own entry";
}

/// A mode-1 match from the menu, headless, that watches the bots at every step of play.
class BotWatcher : public tumble::PlayerDriver {
public:
    void Step(tumble::GameController& game, float /*dt*/) override {
        if (game.gameState() != tumble::RoundState::Playing) return;
        const tumble::AILogic* roster = tumble::AILogic::Instance.Get();
        if (!roster) return;
        bots = std::max(bots, static_cast<int>(roster->players.size()));
        for (size_t i = 0; i < roster->players.size() && i < 4; ++i) {
            const tumble::AIRole* role = roster->players[i].Get();
            const tumble::AIBody* body = role ? role->human.Get() : nullptr;
            if (!body) continue;
            brains += role->aiController ? 1 : 0;
            const Vector3 at = body->transform().position();
            if (!seen[i]) {
                start[i] = at;
                seen[i] = true;
            }
            walked = std::max(walked, Flat(start[i], at));
            tookBall = tookBall || body->bulletCount() > 0;
        }
        ++steps;
    }
    int bots = 0;
    int64_t brains = 0;  ///< bot steps with a brain
    int64_t steps = 0;   ///< steps in play
    bool seen[4] = {false, false, false, false};
    Vector3 start[4];
    float walked = 0.0f;  ///< m, the furthest any bot got from where play found it
    bool tookBall = false;
};

class MatchWithoutBotTables : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        namespace fs = std::filesystem;
        fs::copy(testutil::SourceDataDir(), data_.path(), fs::copy_options::recursive);
        for (const auto& file : fs::directory_iterator(data_.path())) {
            const std::string name = file.path().filename().string();
            if (name.rfind("NPC", 0) == 0 && file.path().extension() == ".xml") {
                fs::remove(file.path());
                removed_.push_back(name);
            }
        }
        engine::Files::SetDataDir(data_.path());
        tumble::GameController::clockOverride = 60;
    }
    void TearDown() override {
        tumble::GameController::clockOverride = -1;
        TestWorld::TearDown();
    }

    testutil::TempDir data_;
    std::vector<std::string> removed_;
};

// Sixty seconds of match clock with none of the bot tables: the match reaches its result
// screen, its four bots play on their built-in behaviour, and the missing tables are logged.
TEST_F(MatchWithoutBotTables, AMinuteOfPlayEndsWithTheBotsActingOnTheirDefaults) {
    ASSERT_GE(removed_.size(), 9u) << "the packaged data holds the bot tables";
    engine::LogCapture log;
    BotWatcher watcher;
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.seed = 5;
    settings.matchLimitSeconds = 90.0f;
    const auto outcomes = tumble::RunHeadlessMatches(settings, watcher);

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ended) << outcomes[0].reason;
    EXPECT_EQ(outcomes[0].clock, 0) << "the clock ran out";
    EXPECT_EQ(outcomes[0].characters.size(), 5u);
    EXPECT_EQ(watcher.bots, 4);
    EXPECT_GT(watcher.steps, 55 * 50) << "about a minute of play";
    EXPECT_EQ(watcher.brains, 4 * watcher.steps) << "every bot has its brain throughout";
    EXPECT_GT(watcher.walked, 2.0f) << "no bot walked";
    EXPECT_TRUE(watcher.tookBall) << "no bot took a ball";
    for (const std::string& name : removed_) {
        bool told = false;
        for (const engine::LogRecord& r : log.Records())
            told = told || (r.message.find(name) != std::string::npos && r.message.find("missing") != std::string::npos);
        EXPECT_TRUE(told) << name << ": no log line tells it is missing";
    }
}

}  // namespace
