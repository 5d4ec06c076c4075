// Bots take special balls from the magic boxes as the player does, and throw them: the sticky
// snowball among them drags the player it hits.
#include <set>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/PlayerInfo.h"
#include "engine/Object.h"
#include "match/BallInfo.h"
#include "match/CatchManager.h"
#include "match/GameController.h"
#include "scenes/BrainDriver.h"

namespace {

/// The player's character played by the standard brain, counting the balls bots throw.
class BotBallWatch : public tumble::BrainDriver {
public:
    void Step(tumble::GameController& game, float dt) override {
        BrainDriver::Step(game, dt);
        if (game.gameState() == tumble::RoundState::StickyDrag) stickyDrag = true;
        const tumble::CatchManager* manager = tumble::CatchManager::instance.Get();
        if (!manager) return;
        for (const auto& h : manager->throwCatchList) {
            const engine::Object* ball = h.Get();
            const tumble::BallInfo* info = ball ? ball->GetComponent<tumble::BallInfo>() : nullptr;
            const engine::Object* thrower = info ? info->belongTo.Get() : nullptr;
            const tumble::PlayerInfo* record = thrower ? thrower->GetComponent<tumble::PlayerInfo>() : nullptr;
            if (!record || !record->isAI || !seen.insert(ball).second) continue;
            ++botBalls;
            if (info->drawnSpecial) ++botSpecials;
            if (info->IsSticky()) ++botSnowballs;
        }
    }
    std::set<const engine::Object*> seen;
    int botBalls = 0;
    int botSpecials = 0;
    int botSnowballs = 0;
    bool stickyDrag = false;
};

class BotSpecialBalls : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        tumble::GameController::clockOverride = 60;
    }
    void TearDown() override {
        tumble::GameController::clockOverride = -1;
        TestWorld::TearDown();
    }
};

// Three matches in a row, so the stages rotate: the second and third stages' boxes hold the
// snowball.
TEST_F(BotSpecialBalls, BotsThrowTheSpecialBallsTheBoxesDrawAndTheSnowballDragsThePlayer) {
    // A snowball reaching the player is a matter of the draw: the seeds are played in turn until
    // one shows it.
    BotBallWatch watch;
    for (uint64_t seed = 1; seed <= 12 && !watch.stickyDrag; ++seed) {
        tumble::HeadlessMatchSettings settings;
        settings.mode = 1;
        settings.seed = seed;
        settings.matches = 3;
        const auto outcomes = tumble::RunHeadlessMatches(settings, watch);
        ASSERT_EQ(outcomes.size(), 3u);
        for (const auto& outcome : outcomes) ASSERT_TRUE(outcome.ended) << outcome.reason;
    }
    ASSERT_GT(watch.botBalls, 20);
    EXPECT_GT(watch.botSpecials, 0) << "of " << watch.botBalls << " bot balls";
    EXPECT_LT(watch.botSpecials, watch.botBalls) << "most balls are the bots' own";
    EXPECT_GT(watch.botSnowballs, 0);
    EXPECT_TRUE(watch.stickyDrag) << "a bot's snowball dragged the player";
}

}  // namespace
