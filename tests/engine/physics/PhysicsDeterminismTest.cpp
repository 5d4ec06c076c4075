#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestUtil.h"
#include "engine/World.h"
#include "engine/physics/Rigidbody.h"

namespace {

using PhysicsDeterminism = testutil::PhysicsWorld;

// A small pile that tumbles for two seconds; returns every box's final position.
std::vector<engine::Vector3> RunPile(PhysicsDeterminism& t, int boxes) {
    std::vector<engine::Rigidbody*> bodies;
    for (int i = 0; i < boxes; ++i)
        bodies.push_back(t.MakeBox({0.3f * (i % 3), 1.0f + 1.1f * i, 0.2f * (i % 2)}, 1.0f + i));
    t.MakeFloor();
    t.StepFor(100);
    std::vector<engine::Vector3> out;
    for (auto* b : bodies) out.push_back(b->position());
    return out;
}

// The same scene must give the same result whatever ran before it in the process: a world
// reset starts the simulation afresh.
TEST_F(PhysicsDeterminism, SameSceneGivesSameResultAfterOtherWorlds) {
    const auto first = RunPile(*this, 5);
    engine::World::Reset();
    RunPile(*this, 9);  // a different world in between
    engine::World::Reset();
    const auto again = RunPile(*this, 5);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x) << i;
        EXPECT_EQ(first[i].y, again[i].y) << i;
        EXPECT_EQ(first[i].z, again[i].z) << i;
    }
}

}  // namespace
