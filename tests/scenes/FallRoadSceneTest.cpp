#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/EffectRandomPosition.h"
#include "arena/FallGearController.h"
#include "arena/FallRoadCreate.h"
#include "characters/Body.h"
#include "characters/Role.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "scenes/Scenes.h"

namespace {

namespace names = tumble::names;
using engine::Vector3;

class FallRoadSceneTest : public testutil::TestWorld {
protected:
    void TearDown() override {
        engine::SceneManager::Unregister(names::kFallRoadIndex);
        TestWorld::TearDown();
    }
};

// The stage as `--scene fallroad` loads it: the player lands on the start of the road and stands;
// with the gear put under it, its own feet set the gear off after half a second and the road
// falls away around its piece, which stays.
TEST_F(FallRoadSceneTest, ThePlayersFeetSetTheGearOffOnTheRoad) {
    tumble::RegisterGameScenes();
    engine::SceneManager::LoadSceneImmediate(names::kFallRoadScene);
    ASSERT_EQ(tumble::Role::all.size(), 1u);
    tumble::Body* body = tumble::Role::all[0]->human.Get();
    ASSERT_NE(body, nullptr);
    tumble::FallGearController* trap = tumble::FallGearController::instance.Get();
    ASSERT_NE(trap, nullptr);
    ASSERT_NE(tumble::FallRoadCreate::instance.Get(), nullptr);
    Frames(1, 0.02f);
    auto* place = tumble::EffectRandomPosition::instance.Get();
    ASSERT_NE(place, nullptr);
    ASSERT_EQ(place->childObjs.size(), 28u);
    ASSERT_NE(place->random.Get(), nullptr);

    // Kept off the body's piece while it lands and stands up.
    engine::Object* start = engine::Object::Find("-Object004");
    engine::Object* far = engine::Object::Find("-Object030");
    place->random = far;
    trap->object().GetComponent<engine::Rigidbody>()->SetPosition(far->transform().position() + place->offset);
    Frames(200, 0.02f);
    EXPECT_TRUE(body->isStandUp);
    EXPECT_GT(body->transform().position().y, -0.5f);
    EXPECT_EQ(trap->timesSetOff(), 0);

    place->random = start;
    Frames(40, 0.02f);
    EXPECT_EQ(trap->timesSetOff(), 1);
    EXPECT_TRUE(trap->IsSunk());
    EXPECT_TRUE(start->GetComponent<engine::MeshCollider>()->enabled());
    EXPECT_FALSE(engine::Object::Find("-Object003")->GetComponent<engine::MeshCollider>()->enabled());
    EXPECT_FALSE(far->GetComponent<engine::MeshCollider>()->enabled());
    Frames(50, 0.02f);
    EXPECT_GT(body->transform().position().y, -0.5f) << "the gear's piece stands";
}

}  // namespace
