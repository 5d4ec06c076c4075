// The player's body on the gear tile: two seconds of standing fill it and set the trap off
// with the player as its owner; stepping onto other ground starts the fill over.
#include <gtest/gtest.h>

#include "BallStage.h"
#include "arena/GearPositionController.h"
#include "arena/GroundGearController.h"
#include "arena/SceneDownController.h"
#include "core/EventCenter.h"
#include "core/MissionCounter.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "match/StartGame.h"

namespace {

using engine::Vector3;

// The body never walks in these tests: it stands at the origin while the floor under it changes
// tag, which stands in for stepping on or off the tile.
class GearTileFill : public testutil::BallStage {
protected:
    void SetUp() override {
        BallStage::SetUp();
        StartMatch(4);
        events = engine::Object::Create("Events")->AddComponent<tumble::EventCenter>();
        // Only events whose code reads "10" are counted; other codes on this channel add 0.
        events->AddEventListener(tumble::kMissionCounterEvent, [this](const auto& code, const auto&, const auto&) {
            missions += code.ToText() == "10" ? 1 : 0;
        });
        start = engine::Object::Create("StartGame")->AddComponent<tumble::StartGame>();
        Floor();
        // Found by name, so it has to follow Floor(); the pointer is kept so that tests can retag
        // the ground.
        floor = engine::Object::Find("floor1");
        player = AddCharacter(false, Vector3(0.0f, 0.5f, 0.0f), 1);
        StandUp({player.body});
        engine::Object* map = engine::Object::Create(tumble::names::kMap1);
        map->AddComponent<tumble::SceneDownController>();
        gear = map->AddComponent<tumble::GearPositionController>();
        engine::Object* fill = engine::Object::Create("Groundgearslider");
        gauge = fill->AddComponent<tumble::GroundGearController>();
        // The gauge starts hidden, so finding it active in the first test shows that filling
        // turned it on.
        fill->SetActive(false);
        tumble::GearPositionController::GroundGearSlider = fill;
        gear->fillDisplay = fill;
        game->gearPositionController = gear;
        floor->SetTag(tumble::names::kTagEffectPos);
        start->readyGamesIsGO = true;
    }
    // Tests compare this with a value read before stepping, so a count left from earlier does not
    // matter.
    int Statistic() const { return tumble::StatisticalDataManager::instance->GetData<int>("opengearcount"); }

    tumble::EventCenter* events = nullptr;
    tumble::StartGame* start = nullptr;
    engine::Object* floor = nullptr;
    tumble::GearPositionController* gear = nullptr;
    tumble::GroundGearController* gauge = nullptr;
    testutil::Character player;
    int missions = 0;
};

TEST_F(GearTileFill, TwoSecondsOnTheTileSetTheTrapOffWithThePlayerAsItsOwner) {
    const int before = Statistic();
    Steps(kStepsPerSecond);
    // One second out of two gives 0.5; the tolerance of 0.02 equals 0.04 seconds of filling.
    EXPECT_NEAR(gauge->GetPercent(), 0.5f, 0.02f);
    EXPECT_TRUE(gauge->object().activeSelf());
    EXPECT_FALSE(gear->isOpenSlider);
    // The two extra steps carry the total just past two seconds, so rounding in the summed step
    // times cannot leave the fill short.
    Steps(kStepsPerSecond + 2);
    EXPECT_TRUE(gear->isOpenSlider);
    EXPECT_EQ(game->validBody.Get(), player.body);
    EXPECT_EQ(gauge->GetPercent(), 0.0f);
    EXPECT_FALSE(gauge->object().activeSelf());
    EXPECT_EQ(Statistic(), before + 1);
    EXPECT_EQ(game->roundPlayerDataInfo.roundmostopengearcount, 1);
    EXPECT_EQ(missions, 1);
    Steps(kStepsPerSecond);
    EXPECT_EQ(gauge->GetPercent(), 0.0f) << "no body fills the tile while its trap runs";
}

TEST_F(GearTileFill, SteppingOffAfterOneAndAHalfSecondsStartsTheFillOver) {
    Steps(kStepsPerSecond * 3 / 2);
    // An assertion that stops the test, because a drop to 0 proves nothing unless the gauge was
    // partly full.
    ASSERT_NEAR(gauge->GetPercent(), 0.75f, 0.02f);
    floor->SetTag(tumble::names::kTagGround);
    Steps(1);
    EXPECT_EQ(gauge->GetPercent(), 0.0f);
    floor->SetTag(tumble::names::kTagEffectPos);
    // Had the earlier 0.75 been kept, another 0.75 would make 1.5, past full, and the trap would
    // have opened.
    Steps(kStepsPerSecond * 3 / 2);
    EXPECT_NEAR(gauge->GetPercent(), 0.75f, 0.02f) << "back on the tile the fill starts from 0";
    EXPECT_FALSE(gear->isOpenSlider);
    // The same retagging emptied the gauge in one step above; with this flag down the 0.75 has to
    // stay.
    start->readyGamesIsGO = false;
    floor->SetTag(tumble::names::kTagGround);
    Steps(1);
    EXPECT_NEAR(gauge->GetPercent(), 0.75f, 0.02f) << "before the round nothing fills or empties";
}

}  // namespace
