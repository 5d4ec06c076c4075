// Tower-mode matches from the menu, headless, played to their result screens by the bots on
// their tower-mode brains and by the player's character on the standard brain (as the headless
// runner plays it), with the HUD's arrows following them: over a table of seeds, bots man the
// tower, the cannon fires and its balls score.
#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIBody.h"
#include "ai/AIController3.h"
#include "ai/AILogic.h"
#include "ai/AIRole.h"
#include "arena/ArrowManager.h"
#include "arena/TowerGearController.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "match/GameController.h"
#include "scenes/BotTally.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessMatch.h"

namespace {

using engine::Vector3;

class TowerBotWatcher : public tumble::PlayerDriver {
public:
    explicit TowerBotWatcher(tumble::PlayerDriver& player) : player_(player) {}
    void BeginMatch(tumble::GameController& game) override { player_.BeginMatch(game); }
    void Step(tumble::GameController& game, float dt) override {
        player_.Step(game, dt);
        // In play, or while the player or a bot mans the tower.
        using tumble::RoundState;
        const RoundState round = game.gameState();
        if (round != RoundState::Playing && round != RoundState::PlayerTower && round != RoundState::BotTower) return;
        mannedSteps += round == RoundState::BotTower ? 1 : 0;
        const tumble::AILogic* roster = tumble::AILogic::Instance.Get();
        if (!roster) return;
        ++steps;
        for (size_t i = 0; i < roster->players.size() && i < 4; ++i) {
            const tumble::AIRole* role = roster->players[i].Get();
            const tumble::AIBody* body = role ? role->human.Get() : nullptr;
            if (!body) continue;
            const auto* brain = dynamic_cast<const tumble::AIController3*>(role->aiController.get());
            towerBrains += brain ? 1 : 0;
            if (brain) actions.insert(brain->action_type);
            const Vector3 at = body->transform().position();
            if (!seen[i]) start[i] = at;
            seen[i] = true;
            walked = std::max(walked, engine::Math3::Distance(start[i], at));
            tookBall = tookBall || body->bulletCount() > 0;
        }
        if (const tumble::ArrowManager* arrows = tumble::ArrowManager::instance.Get()) {
            signedUp = std::max(signedUp, arrows->arrowMap.size());
            const tumble::TowerGearController* pads = tumble::TowerGearController::instance.Get();
            pointedAtPad = pointedAtPad || (pads && arrows->towerModelTarget &&
                                            arrows->towerModelTarget.Get() == pads->GetOpenTowerGear());
        }
    }
    int64_t steps = 0;
    int64_t mannedSteps = 0;  ///< steps a bot manned the tower
    int64_t towerBrains = 0;  ///< bot steps driven by the tower-mode brain
    std::set<int> actions;
    bool seen[4] = {false, false, false, false};
    Vector3 start[4];
    float walked = 0.0f;
    bool tookBall = false;
    size_t signedUp = 0;
    bool pointedAtPad = false;

private:
    tumble::PlayerDriver& player_;
};

class TowerModeMatch : public testutil::TestWorld, public testing::WithParamInterface<uint64_t> {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // A minute and a half: the bot gunner's first cannon balls need a while to find a
        // body's hit segments.
        tumble::GameController::clockOverride = 90;
    }
    void TearDown() override {
        tumble::GameController::clockOverride = -1;
        TestWorld::TearDown();
    }
};

TEST_P(TowerModeMatch, TheBotsManTheTowerAndItsCannonBallsScore) {
    tumble::BrainDriver player;
    tumble::BotTally tally(player);
    TowerBotWatcher watcher(tally);
    tumble::HeadlessMatchSettings settings;
    settings.mode = 3;
    settings.seed = GetParam();
    settings.matchLimitSeconds = 120.0f;
    const auto outcomes = tumble::RunHeadlessMatches(settings, watcher);

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ended) << outcomes[0].reason;
    EXPECT_EQ(outcomes[0].clock, 0) << "the clock ran out";
    EXPECT_EQ(outcomes[0].characters.size(), 5u);
    ASSERT_GT(watcher.steps, 85 * 50) << "about a minute and a half of play";
    EXPECT_EQ(watcher.towerBrains, 4 * watcher.steps) << "every bot thinks with the tower-mode brain throughout";
    EXPECT_TRUE(watcher.actions.count(1)) << "no bot went for a ball";
    EXPECT_TRUE(watcher.actions.count(2)) << "no bot went for the tower pad";
    EXPECT_GT(watcher.walked, 2.0f) << "no bot walked";
    EXPECT_TRUE(watcher.tookBall) << "no bot took a ball";
    EXPECT_EQ(watcher.signedUp, 4u) << "each bot has its arrow";
    EXPECT_TRUE(watcher.pointedAtPad) << "the tower arrow points at the free tower's pad";

    // The tower road: a bot fills the pad, mans the tower and fires; the cannon balls score.
    ASSERT_EQ(tally.matches().size(), 1u);
    const tumble::BotCounts& bots = tally.matches()[0];
    EXPECT_GT(bots.towerMounts, 0) << "no bot manned the tower";
    EXPECT_GT(watcher.mannedSteps, 0) << "the round never showed a bot gunner";
    EXPECT_GT(bots.cannonBalls, 0) << "the cannon never fired";
    int64_t hits = 0;
    for (const tumble::CharacterOutcome& c : outcomes[0].characters) hits += c.hits;
    EXPECT_GT(hits, 0) << "no cannon ball scored";
}

// Seeds in which, before bots kept to the pad they were filling, no bot ever manned the tower.
INSTANTIATE_TEST_SUITE_P(Seeds, TowerModeMatch, testing::Values(4u, 7u, 15u, 16u));

}  // namespace
