/*
 * Steps the world frame by frame around one IKControl on a model and reads back the weight and
 * pose it gives each hand. The single test carries that component through its stages: untouched,
 * switched on with two goal objects, one goal moved, one destroyed, switched off. Each stage
 * starts from what the last one left, so their order matters, and a frame runs between a change
 * and its check.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/IKControl.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace {

using engine::Vector3;
using tumble::IKControl;
namespace Math3 = engine::Math3;

using IKControlTest = testutil::TestWorld;

engine::Object* Goal(const char* name, const Vector3& at, float yaw) {
    engine::Object* o = engine::Object::Create(name);
    o->transform().SetPosition(at);
    o->transform().SetRotation(Math3::Euler(0.0f, yaw, 0.0f));
    return o;
}

void ExpectGoal(const IKControl::HandGoal& goal, const engine::Object& target) {
    EXPECT_FLOAT_EQ(goal.positionWeight, 1.0f);
    EXPECT_FLOAT_EQ(goal.rotationWeight, 1.0f);
    EXPECT_LT(Math3::Distance(goal.position, target.transform().position()), 1e-5f);
    // A quaternion and its negative are the same rotation, so a dot product of -1 matches as well
    // as 1.
    EXPECT_NEAR(std::fabs(glm::dot(goal.rotation, target.transform().rotation())), 1.0f, 1e-5f);
}

// Switched on, each hand follows its own goal object at full weight, frame by frame; switched off
// (or with its goal gone) a hand is left to the animation.
TEST_F(IKControlTest, OnTheHandsFollowTheirGoalsOffTheAnimationHasThem) {
    engine::Object* model = engine::Object::Create("Model");
    auto* ik = model->AddComponent<IKControl>();
    // Positions and yaws differ between the two, so goals swapped between the hands would fail the
    // checks.
    engine::Object* left = Goal("LeftGoal", Vector3(-0.3f, 1.2f, 0.4f), 30.0f);
    engine::Object* right = Goal("RightGoal", Vector3(0.3f, 1.1f, 0.5f), -45.0f);

    engine::World::Frame(0.02f);
    EXPECT_FLOAT_EQ(ik->leftHandGoal().positionWeight, 0.0f) << "off until the template switches it on";

    ik->setIK(true, left, right);
    engine::World::Frame(0.02f);
    ExpectGoal(ik->leftHandGoal(), *left);
    ExpectGoal(ik->rightHandGoal(), *right);

    right->transform().SetPosition(Vector3(0.6f, 0.9f, 0.2f));
    engine::World::Frame(0.02f);
    ExpectGoal(ik->rightHandGoal(), *right);

    engine::Object::Destroy(left);  // gone at the end of the frame it is asked in
    engine::World::Frame(0.02f);
    // The first frame still begins with the goal in place; this one runs wholly without it.
    engine::World::Frame(0.02f);
    EXPECT_FLOAT_EQ(ik->leftHandGoal().positionWeight, 0.0f);
    EXPECT_FLOAT_EQ(ik->leftHandGoal().rotationWeight, 0.0f);
    ExpectGoal(ik->rightHandGoal(), *right);

    // The right goal is still alive and passed in, so its zero weight comes from the switch alone.
    ik->setIK(false, nullptr, right);
    engine::World::Frame(0.02f);
    for (const auto* goal : {&ik->leftHandGoal(), &ik->rightHandGoal()}) {
        EXPECT_FLOAT_EQ(goal->positionWeight, 0.0f);
        EXPECT_FLOAT_EQ(goal->rotationWeight, 0.0f);
    }
}

}  // namespace
