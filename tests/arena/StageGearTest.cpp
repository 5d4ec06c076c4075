/*
 * Runs three moving stage pieces in a small test world: a pendulum, a block pushed by an
 * animation, and a floor block that drops under a standing body. Frames steps that world by a
 * number of equal time steps, so elapsed time is the frame count times the step. The pieces get a
 * first frame before anything is checked, since the axis, references and animation values under
 * test are read after it. The two animated pieces run on controllers built by hand.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "arena/NewSceneController.h"
#include "arena/Pendulum.h"
#include "arena/PushGearController.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/MeshCollider.h"

namespace {

using engine::Object;
using engine::Vector3;

class StageGearTest : public testutil::TestWorld {};

// Released from rest 45° out, the weight swings through the bottom to the far side and back,
// on a circle about its pivot, in the plane it started in.
TEST_F(StageGearTest, APendulumSwingsAboutItsAnchorInItsStartPlane) {
    Object* anchor = Object::Create("anchor");
    anchor->transform().SetPosition(Vector3(0.0f, 5.0f, 0.0f));
    Object* bob = Object::Create("bob");
    // The offset from the anchor is (1, -1, 0): 45° out, with a radius of √2, about 1.414, which
    // every later frame must keep.
    bob->transform().SetPosition(Vector3(1.0f, 4.0f, 0.0f));
    auto* swing = bob->AddComponent<tumble::Pendulum>();
    swing->m_anchor = anchor;
    Frames(1, 0.01f);
    const Vector3 axis = swing->m_rotateAxis;
    ASSERT_GT(engine::Math3::Magnitude(axis), 0.5f);
    // Each extreme starts where the swing must move it: x has to go negative, y has to fall below
    // the anchor's 5 and rise above 0.
    float farthest = 0.0f, lowest = 5.0f, highest = 0.0f;
    bool back = false;
    for (int i = 0; i < 400; ++i) {
        Frames(1, 0.01f);
        const Vector3 p = bob->transform().position();
        EXPECT_NEAR(engine::Math3::Magnitude(p - Vector3(0.0f, 5.0f, 0.0f)), std::sqrt(2.0f), 1e-3f);
        EXPECT_NEAR(p.z, 0.0f, 1e-4f);
        farthest = std::min(farthest, p.x);
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
        // The return counts only once the far side has been reached; otherwise the start at x = 1
        // would pass as a return.
        if (farthest < -0.9f && p.x > 0.9f) back = true;
    }
    EXPECT_LT(farthest, -0.9f);
    EXPECT_NEAR(lowest, 5.0f - std::sqrt(2.0f), 0.01f);
    EXPECT_TRUE(back);
    // It never rises above the height it was let go from.
    EXPECT_LT(highest, 4.02f);
    EXPECT_EQ(swing->m_rotateAxis, axis);
}

// A push plays the push clip; its end event lets the block fall back.
TEST_F(StageGearTest, ThePushGearFallsBackWhenItsPushEnds) {
    auto controller = std::make_shared<engine::AnimatorController>("pushgear");
    controller->AddTrigger("push");
    controller->AddTrigger("fall");
    controller->AddState("idle", std::make_shared<engine::AnimationClip>("idle", 1.0f, true))
        .AddTransition("push")
        .When(engine::AnimatorConditionMode::If, "push");
    // This state has no exit time and the test never sets "fall", so leaving it proves that the
    // controller fired the trigger itself.
    controller->AddState("push", std::make_shared<engine::AnimationClip>("push", 0.5f))
        .AddTransition("fall")
        .When(engine::AnimatorConditionMode::If, "fall");
    controller->AddState("fall", std::make_shared<engine::AnimationClip>("fall", 0.5f))
        .AddTransition("idle")
        .ExitTime(1.0f);
    Object* gear = Object::Create("PushGear");
    gear->AddComponent<engine::Animator>()->SetController(controller);
    auto* push = gear->AddComponent<tumble::PushGearController>();
    Object::Create("pzt2", &gear->transform());
    Frames(1, 0.02f);
    EXPECT_EQ(tumble::PushGearController::instance.Get(), push);
    ASSERT_NE(push->pushBox.Get(), nullptr);
    auto* animator = gear->GetComponent<engine::Animator>();

    push->PushAnimation();
    Frames(2, 0.02f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("push"));
    // With the two frames before, this makes 27 × 0.02 = 0.54 s, just past the 0.5 s push clip.
    Frames(25, 0.02f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("fall"));
    Frames(30, 0.02f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));
}

// Half a second on the floor block drops it for five seconds; standing on it while it is down
// does not drop it again.
TEST_F(StageGearTest, TheNewerGearsFloorBlockDropsForFiveSecondsAfterAHalfSecondStay) {
    auto controller = std::make_shared<engine::AnimatorController>("scene");
    controller->AddInt("animation");
    controller->AddState("rest");
    Object* gear = Object::Create("NewScene");
    gear->AddComponent<engine::Animator>()->SetController(controller);
    auto* scene = gear->AddComponent<tumble::NewSceneController>();
    auto* floor = Object::Create("pzt1")->AddComponent<engine::MeshCollider>();
    Object::Create("pzt2");
    Frames(1, 0.02f);
    auto* animator = gear->GetComponent<engine::Animator>();
    EXPECT_EQ(animator->GetInteger("animation"), 2);
    auto standFor = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            scene->stayOnBox57();
            Frames(1, 0.02f);
        }
    };
    // 20 frames are 0.4 s, short of the half second; the next 10 bring the stay to 0.6 s.
    standFor(20);
    EXPECT_TRUE(floor->enabled());
    standFor(10);
    EXPECT_FALSE(floor->enabled());
    EXPECT_EQ(animator->GetInteger("animation"), 4);
    standFor(240);  // 4.8 s down
    EXPECT_FALSE(floor->enabled());
    EXPECT_EQ(animator->GetInteger("animation"), 4);
    // Nobody reports standing here. The 0.4 s come on top of the 4.8 s and the rest of the earlier
    // stay, which passes five seconds.
    Frames(20, 0.02f);
    EXPECT_TRUE(floor->enabled());
    EXPECT_EQ(animator->GetInteger("animation"), 5);
}

}  // namespace
