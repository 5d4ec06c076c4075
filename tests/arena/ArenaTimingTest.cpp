/*
 * Builds small object trees by hand and calls three arena controllers on them directly, without
 * running a frame or a match clock. Each test lays out the names and child order its controller
 * looks for, triggers the controller, then reads the result back from its getters and from the
 * objects it moved or switched on. Places are picked by the controllers themselves, so the tests
 * repeat the call and check that every result is a permitted one instead of expecting a fixed
 * sequence.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/GearPositionController.h"
#include "arena/SceneDownController.h"
#include "arena/TowerGearController.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace {

// The arena controllers the clock drives.
class ArenaTiming : public testutil::TestWorld {};

TEST_F(ArenaTiming, TheGearStageFollowsTheMapAndOffersOneOfItsNineTiles) {
    engine::Object* roots[2] = {};
    engine::Object* stages[2] = {};
    for (int m = 1; m <= 2; ++m) {
        roots[m - 1] = engine::Object::Create(tumble::names::kMapRootPrefix + std::to_string(m));
        stages[m - 1] = engine::Object::Create(tumble::names::kGearStage, &roots[m - 1]->transform());
        engine::Object* tiles = engine::Object::Create("tiles", &stages[m - 1]->transform());
        // The tiles start switched off, so an active tile later proves that ShowGearPosition
        // turned it on.
        for (int t = 0; t < tumble::GearPositionController::kGearTiles; ++t)
            engine::Object::Create("tile", &tiles->transform())->SetActive(false);
    }
    auto* gear = roots[0]->AddComponent<tumble::GearPositionController>();
    struct Case {
        int map;
        int mapAfter;
        engine::Object* stage;
    };
    // The order matters: 0 and 4 have no map root here and run while map 2 is set, which must stay
    // in place with its stage. Map 1 comes last because the loop below reads the tiles of
    // stages[0].
    for (const Case& c : {Case{2, 2, stages[1]}, Case{0, 2, stages[1]}, Case{4, 2, stages[1]}, Case{1, 1, stages[0]}}) {
        SCOPED_TRACE(c.map);
        gear->SetMap(c.map);
        EXPECT_EQ(gear->map(), c.mapAfter);
        EXPECT_EQ(gear->gearStage.Get(), c.stage);
    }
    std::vector<bool> seen(tumble::GearPositionController::kGearTiles, false);
    engine::Transform& tiles = *stages[0]->transform().GetChild(0);
    // Sixty calls must between them reach all the tiles for the count at the end to hold; fewer
    // turns make a missed tile likelier.
    for (int i = 0; i < 60; ++i) {
        gear->ShowGearPosition();
        // These two stop the test before a bad index reaches GetChild or the vector.
        ASSERT_GE(gear->gearIndex(), 0);
        ASSERT_LT(gear->gearIndex(), tumble::GearPositionController::kGearTiles);
        engine::Object& tile = tiles.GetChild(gear->gearIndex())->object();
        EXPECT_TRUE(tile.activeSelf());
        EXPECT_EQ(tumble::GearPositionController::GearStageModel.Get(), &tile);
        seen[gear->gearIndex()] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), tumble::GearPositionController::kGearTiles);
    EXPECT_EQ(gear->gearsShown(), 60);
}

TEST_F(ArenaTiming, TheFloorFallStartsOnceAndStopsWithTheMatch) {
    auto* floors = engine::Object::Create("map1")->AddComponent<tumble::SceneDownController>();
    EXPECT_FALSE(floors->isFalling());
    floors->SetGroudIsKinematic();
    // A repeated start while the floor is falling leaves it falling.
    floors->SetGroudIsKinematic();
    EXPECT_TRUE(floors->isFalling());
    floors->CloseScenDown();
    EXPECT_FALSE(floors->isFalling());
    floors->SetGroudIsKinematic();  // the match is over: no fall starts again
    EXPECT_FALSE(floors->isFalling());
    EXPECT_TRUE(floors->isClosed());
}

TEST_F(ArenaTiming, TheTowerPadGoesToOneOfThePadPlaces) {
    engine::Object* places = engine::Object::Create("TowerGears");
    auto* pads = places->AddComponent<tumble::TowerGearController>();
    for (int i = 0; i < 3; ++i)
        engine::Object::Create("place", &places->transform())->transform().SetPosition(engine::Vector3(10.0f * (i + 1), 0.0f, 0.0f));
    // The pad and slider are siblings of the three places, so the controller has to leave them out
    // when it picks one.
    engine::Object* pad = engine::Object::Create("pad", &places->transform());
    engine::Object* slider = engine::Object::Create("slider", &places->transform());
    pad->SetActive(false);
    slider->SetActive(false);
    pads->openTowerGear = pad;
    pads->openTowerGearSlider = slider;
    // The pad is already assigned but inactive, and the getter gives null until RandomGear has
    // run.
    EXPECT_EQ(pads->GetOpenTowerGear(), nullptr);
    for (int i = 0; i < 20; ++i) {
        // Away from every place, so a pad or slider taken for a place shows.
        pad->transform().SetPosition(engine::Vector3(-1.0f, 0.0f, 0.0f));
        slider->transform().SetPosition(engine::Vector3(-2.0f, 0.0f, 0.0f));
        pads->RandomGear();
        const float x = pad->transform().position().x;
        EXPECT_TRUE(x == 10.0f || x == 20.0f || x == 30.0f) << x;
        // The slider takes the pad's x but a fixed height of its own. Local and world x agree here
        // because the parent stays at the origin.
        EXPECT_EQ(slider->transform().localPosition().y, -0.08f);
        EXPECT_EQ(slider->transform().localPosition().x, pad->transform().localPosition().x);
    }
    EXPECT_EQ(pads->GetOpenTowerGear(), pad);
    EXPECT_TRUE(slider->activeSelf());
}

}  // namespace
