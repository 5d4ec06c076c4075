/*
 * Checks when a walking ball gets an upward push at an obstacle, and that resting on the floor is
 * recorded. The two lift tests put a box against the walker's ball, let the scene run a few
 * frames, then hand the collider a made-up collision report. They judge the outcome by how much
 * the ball's vertical velocity changed two frames later. The last test hands in no report and
 * relies on real floor contact.
 */
#include <gtest/gtest.h>

#include "CharacterTestUtil.h"
#include "TestWorld.h"
#include "characters/AbstractBodyController.h"
#include "characters/BodyCollider.h"
#include "characters/ColliderController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using tumble::BodyCollider;

namespace {

struct Walker {
    engine::Rigidbody* rb;
    BodyCollider* collider;
    tumble::AbstractBodyController* controls;
};

// A ball resting on the floor at the origin, walking along +x.
Walker MakeWalker() {
    engine::Object* root = engine::Object::Create("character");
    auto* controls = root->AddComponent<tumble::AbstractBodyController>();
    controls->walkDirection = {1.0f, 0.0f, 0.0f};
    engine::Object* ball = engine::Object::Create("Ball", &root->transform());
    ball->SetLayer(tumble::names::kLayerBall1);
    // The centre height equals the radius set below, so the ball's lowest point starts at y = 0
    // and it has no drop to settle from.
    ball->transform().SetPosition({0.0f, 0.2f, 0.0f});
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(8.0f);
    ball->AddComponent<engine::SphereCollider>()->SetRadius(0.2f);
    ball->AddComponent<tumble::ColliderController>();
    ball->AddComponent<testutil::TestBody>()->onGround = true;
    auto* bc = ball->AddComponent<BodyCollider>();
    // With an empty mask the step-up rays would test no layer, and even the kerb case could not
    // lift.
    bc->collisionLayers = tumble::names::kStepUpLayers;
    return {rb, bc, controls};
}

// The report of the ball pressing on an edge at `point`, pushed back against its walk.
engine::Collision Blocked(const engine::Vector3& point, const engine::Vector3& impulse) {
    engine::Collision c;
    engine::ContactPoint p;
    p.point = point;
    // The normal follows the push: an impulse of (-10, 0, 0) gives (-1, 0, 0), facing against a
    // walk along +x.
    p.normal = engine::Math3::Normalized(impulse);
    c.contacts.push_back(p);
    c.impulse = impulse;
    return c;
}

using BodyColliderTest = testutil::TestWorld;

}  // namespace

TEST_F(BodyColliderTest, LiftsOverAKerbButNotAWall) {
    struct Case {
        const char* what;
        float obstacleHeight;
        engine::Vector3 point;
        engine::Vector3 impulse;
        bool lifts;
    };
    const Case cases[] = {
        {"kerb", 0.12f, {0.2f, 0.12f, 0.0f}, {-10.0f, 0.0f, 0.0f}, true},
        {"wall", 1.0f, {0.2f, 0.2f, 0.0f}, {-10.0f, 0.0f, 0.0f}, false},
        {"kerb hit from behind", 0.12f, {0.2f, 0.12f, 0.0f}, {10.0f, 0.0f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world, so an earlier case's box or walker cannot affect
        // it.
        engine::World::Reset();
        tumble::ClassStatics::ResetAll();
        testutil::MakeFloor();
        // The box spans x from 0.7 - 0.5 = 0.2 to 1.2, so its near face just touches the ball of
        // radius 0.2, where the reported contact points lie.
        testutil::MakeBox({0.7f, c.obstacleHeight * 0.5f, 0.0f}, {1.0f, c.obstacleHeight, 2.0f}, "Ground");
        Walker w = MakeWalker();
        Frames(5);
        const float before = w.rb->velocity().y;
        w.collider->HandleCollision(Blocked(c.point, c.impulse));
        Frames(2);
        const float rise = w.rb->velocity().y - before;
        // 1.5 × |10| N·s of lift on 8 kg is about 1.9 m/s; without it the ball keeps resting.
        if (c.lifts)
            EXPECT_GT(rise, 1.5f) << c.what;
        else
            EXPECT_LT(rise, 0.3f) << c.what;
    }
}

TEST_F(BodyColliderTest, NothingLiftsWithoutAWalkDirection) {
    testutil::MakeFloor();
    testutil::MakeBox({0.7f, 0.06f, 0.0f}, {1.0f, 0.12f, 2.0f}, "Ground");
    Walker w = MakeWalker();
    // The box and report match the kerb case that does lift, leaving the missing direction as the
    // only difference.
    w.controls->walkDirection = {0.0f, 0.0f, 0.0f};
    Frames(5);
    const float before = w.rb->velocity().y;
    w.collider->HandleCollision(Blocked({0.2f, 0.12f, 0.0f}, {-10.0f, 0.0f, 0.0f}));
    Frames(2);
    EXPECT_LT(w.rb->velocity().y - before, 0.3f);
}

TEST_F(BodyColliderTest, RemembersTheLastUpwardPushWhileStanding) {
    testutil::MakeFloor();
    Walker w = MakeWalker();
    Frames(30);
    // The floor pushes the resting ball up every step.
    EXPECT_GT(w.collider->timeSinceLastNonzeroImpulse, 0.2f);
    EXPECT_FALSE(w.collider->contacts.empty());
}
