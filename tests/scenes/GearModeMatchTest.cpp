// The gear mode played through by the bots: the tile is offered from the first second, bots
// walk onto it and set its trap off, the outer rings fall after 30 s, and the match reaches
// its result.
#include <algorithm>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "ai/AIController2.h"
#include "ai/AIRole.h"
#include "arena/GearPositionController.h"
#include "arena/SceneDownController.h"
#include "characters/IBody.h"
#include "match/GameController.h"
#include "scenes/HeadlessMatch.h"

namespace {

using tumble::GameController;

class GearWatch : public tumble::PlayerDriver {
public:
    void Step(GameController& game, float) override {
        if (const tumble::IBody* owner = game.validBody.Get(); owner && !owner->IsPlayerBody()) botTraps = true;
        if (const tumble::GearPositionController* gear = game.gearPositionController.Get())
            tilesShown = std::max(tilesShown, gear->gearsShown());
        if (const tumble::SceneDownController* floors = game.sceneDownController.Get())
            lowestRing = std::min(lowestRing, floors->groundNumberDown);
        for (const auto& h : game.AIPlayerList)
            if (const tumble::AIRole* role = h.Get() ? h->GetComponent<tumble::AIRole>() : nullptr)
                gearBrains += role->aiController && dynamic_cast<const tumble::AIController2*>(role->aiController.get()) ? 1 : 0;
    }
    bool botTraps = false;
    int tilesShown = 0;
    int lowestRing = 99;
    long gearBrains = 0;
};

class GearModeMatch : public testutil::TestWorld {};

TEST_F(GearModeMatch, TheBotsTakeTheTileAndTheMatchReachesItsResult) {
    GearWatch watch;
    tumble::HeadlessMatchSettings settings;
    settings.mode = 4;
    settings.seed = 3;
    const auto outcomes = tumble::RunHeadlessMatches(settings, watch);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].ended) << outcomes[0].reason;
    EXPECT_GT(watch.gearBrains, 0);
    EXPECT_TRUE(watch.botTraps) << "a bot set a trap off";
    EXPECT_GE(watch.tilesShown, 2) << "the tile came back after its trap";
    EXPECT_LE(watch.lowestRing, 12) << "the floor started falling at 30 s";
}

}  // namespace
