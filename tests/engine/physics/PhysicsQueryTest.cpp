#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "PhysicsTestUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"

using namespace engine;

namespace {

class PhysicsQueries : public testutil::PhysicsWorld {
protected:
    Object* Wall(const std::string& name, float x, int layer) {
        auto* o = Object::Create(name);
        o->transform().SetPosition({x, 0, 0});
        o->AddComponent<BoxCollider>()->SetSize({1, 4, 4});
        o->SetLayer(layer);
        return o;
    }
    /// A thin wall already in place and on its layer when its collider comes.
    Object* Placed(const char* name, const Vector3& at, int layer) {
        auto* o = Object::Create(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<BoxCollider>()->SetSize({0.5f, 4, 4});
        return o;
    }
};

TEST_F(PhysicsQueries, RaycastHonoursNumericLayerMasks) {
    Wall("w9", 3, 9);
    Wall("w25", 6, 25);
    Wall("w2", 9, 2);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, 7681));  // layers 0, 9-12
    EXPECT_EQ(hit.collider->name(), "w9");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.point.x, 2.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    ASSERT_TRUE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, hit, 100, 33562113));  // the same plus layer 25
    EXPECT_EQ(hit.collider->name(), "w25");
    EXPECT_FALSE(Physics::Raycast({4, 0, 0}, {1, 0, 0}, hit, 100, 7681));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 2.4f));
    // Layer 2 is left out of the default mask.
    EXPECT_FALSE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit));
    EXPECT_TRUE(Physics::Raycast({7, 0, 0}, {1, 0, 0}, hit, 100, Physics::kAllLayers));
    auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->name(), "w9");
    EXPECT_EQ(all[2].collider->name(), "w2");
}

TEST_F(PhysicsQueries, NarrowMaskRaysSeeWhatJoinsOrLeavesTheirLayers) {
    // A mask that only a few colliders stand on tests those alone; each step below changes what
    // stands on the layer just after a query of it.
    constexpr int kLayer = 25;
    const int mask = 1 << kLayer;
    auto onLayer = [&](const char* name, float x, int layer) { return Placed(name, {x, 0, 0}, layer); };
    Object* wall = Wall("wall", 6, 0);
    // On the layer from the start, its collider comes later.
    Object* spare = Object::Create("other");
    spare->transform().SetPosition({5, 0, 0});
    spare->SetLayer(kLayer);
    Object* nearer = nullptr;
    Object* trigger = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        const char* hit;        // nullptr: nothing
        const char* skipping;   // with triggers ignored
    };
    const Case cases[] = {
        {"nothing on the layer yet", [] {}, nullptr, nullptr},
        {"a collider moves onto it", [&] { wall->SetLayer(kLayer); }, "wall", "wall"},
        {"a collider is added on it", [&] { nearer = onLayer("nearer", 4, kLayer); }, "nearer", "nearer"},
        {"one is removed", [&] { Object::Destroy(nearer); Step(); }, "wall", "wall"},
        {"one goes as another comes",
         [&] {
             Object::Destroy(wall);
             spare->AddComponent<BoxCollider>()->SetSize({0.5f, 4, 4});
             Step();
         },
         "other", "other"},
        {"a trigger", [&] {
             trigger = onLayer("trigger", 2, kLayer);
             trigger->GetComponent<BoxCollider>()->SetIsTrigger(true);
         }, "trigger", "other"},
        {"a collider leaves it", [&] { spare->SetLayer(0); }, "trigger", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        for (const auto q : {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore}) {
            const char* expected = q == QueryTriggerInteraction::Collide ? c.hit : c.skipping;
            RaycastHit hit;
            const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, mask, q);
            EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, mask, q), found);
            ASSERT_EQ(found, expected != nullptr);
            if (found) EXPECT_EQ(hit.collider->name(), expected);
            const auto all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, mask, q);
            ASSERT_EQ(!all.empty(), found);
            if (found) EXPECT_EQ(all[0].collider->name(), expected);
        }
    }
    // A fresh world may reuse the last one's memory: the layer holds only what it builds.
    engine::World::Reset();
    onLayer("fresh", 7, kLayer);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, mask));
    EXPECT_EQ(hit.collider->name(), "fresh");
}

TEST_F(PhysicsQueries, NarrowMaskRaysBreakTiesAsTheTreeWalkDoes) {
    // Pairs of coincident walls on a narrow layer, and enough colliders on a second layer that a
    // mask of both walks the broadphase tree: of two hits at the same distance, the narrow mask
    // must report the one the walk reports, whichever of them came first. The pairs on the left
    // are made together; on the right, one wall has come to rest before its twin comes.
    constexpr int kPairs = 6;
    for (int i = 0; i < 30; ++i) Placed("filler", {3, 0, 100.0f + 5.0f * static_cast<float>(i)}, 26);
    auto at = [](int p, float side) { return Vector3(3 * side, 0, 10.0f * static_cast<float>(p)); };
    for (int p = 0; p < kPairs; ++p) {
        Placed("first", at(p, -1), 25);
        Placed("second", at(p, -1), 25);
        Placed("resting", at(p, 1), 25);
    }
    Step(5);
    for (int p = 0; p < kPairs; ++p) Placed("late", at(p, 1), 25);
    for (int steps : {0, 1, 20}) {
        Step(steps);
        for (int p = 0; p < kPairs; ++p)
            for (float side : {-1.0f, 1.0f}) {
                SCOPED_TRACE(testing::Message() << "pair " << p << " side " << side << " after " << steps << " steps");
                const Vector3 from(0, 0, at(p, side).z);
                RaycastHit narrow, walked;
                ASSERT_TRUE(Physics::Raycast(from, {side, 0, 0}, narrow, 100, 1 << 25));
                ASSERT_TRUE(Physics::Raycast(from, {side, 0, 0}, walked, 100, (1 << 25) | (1 << 26)));
                EXPECT_EQ(narrow.collider->name(), walked.collider->name());
                EXPECT_EQ(narrow.collider, walked.collider);
                EXPECT_EQ(narrow.distance, walked.distance);
            }
    }
}

TEST_F(PhysicsQueries, StaticCollidersFollowAMoveOfThemselvesOrOfAnyAncestor) {
    // A wall two levels down, left still for many steps, then moved through one of the three
    // transforms on its way to the root: the next step places it where it now stands.
    for (int moved = 0; moved < 3; ++moved) {
        SCOPED_TRACE(moved);
        Object* top = Object::Create("top");
        Object* middle = Object::Create("middle", &top->transform());
        Object* wall = Wall("wall", 3, 0);
        wall->transform().SetParent(&middle->transform());
        Step(5);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
        EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
        Object* mover = moved == 0 ? top : moved == 1 ? middle : wall;
        mover->transform().SetPosition(mover->transform().position() + Vector3(5, 0, 0));
        Step();
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
        EXPECT_NEAR(hit.distance, 7.5f, 1e-4f);
        Object::Destroy(top);
        Step();
    }
}

TEST_F(PhysicsQueries, RaySkipsCollidersContainingItsOrigin) {
    struct Case {
        const char* what;
        Collider* inside;
    };
    auto* sphere = Object::Create("sphere");
    sphere->AddComponent<SphereCollider>()->SetRadius(1);
    auto* box = Object::Create("boxInside");
    box->transform().SetPosition({0, 0, 0.2f});
    box->AddComponent<BoxCollider>();
    auto* capsule = Object::Create("capsule");
    capsule->AddComponent<CapsuleCollider>()->SetDirection(0);
    Rigidbody* body = Ball({0, 0, 0}, 0.8f, 1, "body");
    body->SetIsKinematic(true);
    Wall("far", 5, 0);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Physics::kAllLayers));
    EXPECT_EQ(hit.collider->name(), "far");
    EXPECT_EQ(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100, Physics::kAllLayers).size(), 1u);
    // From outside, the same shapes are hit.
    ASSERT_TRUE(Physics::Raycast({0, 3, 0}, {0, -1, 0}, hit, 100, Physics::kAllLayers));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
}

TEST_F(PhysicsQueries, BodyOfSeveralCollidersIsHitOnlyThroughCollidersOnTheMask) {
    auto* root = Object::Create("root");
    root->SetLayer(14);
    root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto part = [&](const char* name, float x, int layer) {
        auto* o = Object::Create(name, &root->transform());
        o->transform().SetLocalPosition({x, 0, 0});
        o->AddComponent<BoxCollider>();
        o->SetLayer(layer);
        return o;
    };
    part("near14", 3, 14);
    part("far9", 6, 9);
    struct Case {
        int mask;
        const char* hit;  // nullptr: nothing
    };
    const Case cases[] = {{7681, "far9"}, {1 << 14, "near14"}, {Physics::kAllLayers, "near14"}, {1 << 20, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        RaycastHit hit;
        const bool any = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, c.mask);
        const auto swept = Physics::SphereCastAll({0, 0, 0}, 0.2f, {1, 0, 0}, 100, c.mask);
        const auto over = Physics::OverlapSphere({6, 0, 0}, 0.1f, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(any);
            EXPECT_TRUE(swept.empty());
            EXPECT_TRUE(over.empty());
            continue;
        }
        ASSERT_TRUE(any);
        EXPECT_EQ(hit.collider->name(), c.hit);
        ASSERT_FALSE(swept.empty());
        EXPECT_EQ(swept[0].collider->name(), c.hit);
        const bool farOnMask = c.mask & (1 << 9);
        ASSERT_EQ(over.size(), farOnMask ? 1u : 0u);
    }
}

TEST_F(PhysicsQueries, MeshCollidersAreHitOnTheirFrontFaces) {
    auto mesh = std::make_shared<PhysicsMesh>();
    mesh->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};  // facing up
    auto* ground = Object::Create("ground");
    ground->AddComponent<MeshCollider>()->SetSharedMesh(mesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({1, 2, 1}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({1, -2, 1}, {0, 1, 0}, hit));
    Rigidbody* ball = Ball({0, 1, 0}, 0.5f);
    Step(50);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsQueries, RaysMeetConvexShapesOnTheirSurfaces) {
    // Each shape stands apart, turned a quarter about y (the box and capsule) or an eighth (the
    // hull); every ray is answered where the surface is, with its outward normal.
    auto* sphere = Object::Create("sphere");
    sphere->transform().SetPosition({0, 0, 0});
    sphere->AddComponent<SphereCollider>()->SetRadius(1);
    auto* box = Object::Create("box");
    box->transform().SetPosition({10, 0, 0});
    box->transform().SetEulerAngles({0, 90, 0});
    box->AddComponent<BoxCollider>()->SetSize({4, 1, 2});  // 2 along x, 4 along z once turned
    auto* capsule = Object::Create("capsule");
    capsule->transform().SetPosition({20, 0, 0});
    capsule->transform().SetEulerAngles({0, 90, 0});
    auto* cc = capsule->AddComponent<CapsuleCollider>();
    cc->SetDirection(0);  // along z once turned
    cc->SetRadius(0.5f);
    cc->SetHeight(3);
    // A wedge: a unit-square floor with a roof rising from y 0 at z -1 to y 2 at z 1; its hull
    // is grown by the hull margin (4 cm) on every face.
    auto wedge = std::make_shared<PhysicsMesh>();
    wedge->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}, {-1, 0, -1}, {1, 0, -1}, {1, 2, 1}, {-1, 2, 1}};
    auto* hull = Object::Create("hull");
    hull->transform().SetPosition({30, 0, 0});
    auto* mc = hull->AddComponent<MeshCollider>();
    mc->SetConvex(true);
    mc->SetSharedMesh(wedge);
    const float m = 0.04f, roof = std::sqrt(0.5f);  // the roof, y = z + 1, faces (0, 1, -1)/sqrt 2
    struct Case {
        const char* what;
        Vector3 from, dir;
        const char* hits;  // nullptr: nothing within 100 m
        float distance;
        Vector3 normal;
    };
    const Case cases[] = {
        {"sphere from above", {0, 3, 0}, {0, -1, 0}, "sphere", 2.0f, {0, 1, 0}},
        {"sphere off centre", {0.6f, 3, 0}, {0, -1, 0}, "sphere", 2.2f, {0.6f, 0.8f, 0}},
        {"sphere missed", {1.1f, 3, 0}, {0, -1, 0}, nullptr, 0, {}},
        {"box top", {10.5f, 3, 1.5f}, {0, -1, 0}, "box", 2.5f, {0, 1, 0}},
        {"box end", {10, 0, -6}, {0, 0, 1}, "box", 4.0f, {0, 0, -1}},
        {"box side", {7, 0.2f, 1.9f}, {1, 0, 0}, "box", 2.0f, {-1, 0, 0}},
        {"box missed past its end", {7, 0, 2.1f}, {1, 0, 0}, nullptr, 0, {}},
        {"capsule side", {20, 2, 0.5f}, {0, -1, 0}, "capsule", 1.5f, {0, 1, 0}},
        {"capsule end", {20, 0, -4}, {0, 0, 1}, "capsule", 2.5f, {0, 0, -1}},
        {"capsule end's shoulder", {20, 2, 1.3f}, {0, -1, 0}, "capsule", 1.6f, {0, 0.8f, 0.6f}},
        {"capsule missed", {20.6f, 2, 0}, {0, -1, 0}, nullptr, 0, {}},
        {"hull floor from below", {30.2f, -3, 0.3f}, {0, 1, 0}, "hull", 2.0f - m, {0, -1, 0}},
        {"hull roof", {30, 5, 0}, {0, -1, 0}, "hull", 4.0f - m * std::sqrt(2.0f), {0, roof, -roof}},
        {"hull side", {27, -0.5f, 0}, {1, 0, 0}, "hull", 2.0f - m, {-1, 0, 0}},
        {"hull missed beside it", {31.1f, 5, 0}, {0, -1, 0}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool hitSomething = Physics::Raycast(c.from, c.dir, hit, 100);
        if (!c.hits) {
            EXPECT_FALSE(hitSomething) << (hit.collider ? hit.collider->name() : "");
            continue;
        }
        ASSERT_TRUE(hitSomething);
        EXPECT_EQ(hit.collider->name(), c.hits);
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.point, c.from + c.dir * c.distance), 0.0f, 1e-3f);
        EXPECT_NEAR(glm::distance(hit.normal, c.normal), 0.0f, 1e-3f);
    }
    // From inside a shape the ray passes out of it and on.
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({30, -0.5f, 0}, {0, 1, 0}, hit, 100));
    ASSERT_TRUE(Physics::Raycast({20, 0, 1.2f}, {-1, 0, 0}, hit, 100));
    EXPECT_EQ(hit.collider->name(), "box");
}

TEST_F(PhysicsQueries, SphereCastAllReportsStartOverlapsAtZeroDistance) {
    auto* near = Object::Create("near");
    near->AddComponent<SphereCollider>()->SetRadius(0.3f);
    Wall("wall", 4, 0);
    auto hits = Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->name(), "near");
    EXPECT_EQ(hits[0].distance, 0.0f);
    EXPECT_EQ(hits[0].point, Vector3(0.0f));
    EXPECT_EQ(hits[0].normal, Vector3(-1, 0, 0));
    EXPECT_EQ(hits[1].collider->name(), "wall");
    EXPECT_NEAR(hits[1].distance, 3.0f, 0.01f);
    EXPECT_TRUE(Physics::SphereCastAll({0, 0, 0}, 0.5f, {1, 0, 0}, 10, 1 << 5).empty());
}

TEST_F(PhysicsQueries, EquallyFarHitsComeInTheOrderTheirCollidersWereRegistered) {
    // Six walls on the very spot, so every query meets them all at one distance. They are taken
    // out of the broadphase and put back in another order: the order they are met in, and where
    // they sit in memory, no longer follow the order they were registered in; the lists must.
    std::vector<Object*> walls;
    for (int i = 0; i < 6; ++i) walls.push_back(Wall("w" + std::to_string(i), 3, 0));
    for (int i : {3, 0, 5, 1, 4, 2}) walls[static_cast<size_t>(i)]->GetComponent<BoxCollider>()->SetEnabled(false);
    for (int i : {4, 2, 5, 0, 3, 1}) walls[static_cast<size_t>(i)]->GetComponent<BoxCollider>()->SetEnabled(true);
    Step();
    const std::string registered = "w0 w1 w2 w3 w4 w5 ";
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::string out;
        for (const RaycastHit& h : hits) out += h.collider->name() + " ";
        return out;
    };
    struct Case {
        const char* query;
        std::string names, expected;
    };
    RaycastHit first;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, first));
    std::string overlapping;
    for (Collider* c : Physics::OverlapSphere({3, 0, 0}, 0.1f)) overlapping += c->name() + " ";
    const Case cases[] = {
        {"ray", names(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 100)), registered},
        {"sphere cast", names(Physics::SphereCastAll({0, 0, 0}, 0.2f, {1, 0, 0}, 100)), registered},
        {"sphere cast from inside", names(Physics::SphereCastAll({3, 0, 0}, 0.2f, {1, 0, 0}, 100)), registered},
        {"overlap", overlapping, registered},
        {"closest hit", first.collider->name() + " ", "w0 "},
    };
    for (const Case& c : cases) EXPECT_EQ(c.names, c.expected) << c.query;
}

TEST_F(PhysicsQueries, SphereCastMayHitIsFalseOnlyWhereNoCastCouldHit) {
    Wall("wall9", 4, 9);  // faces x = 3.5
    auto* near = Object::Create("near");
    near->transform().SetPosition({0, 3, 0});
    near->AddComponent<SphereCollider>()->SetRadius(0.3f);
    struct Case {
        const char* what;
        Vector3 origin;
        float length;
        int mask;
        bool mayHit;
    };
    const Case cases[] = {
        {"reaches the wall", {0, 0, 0}, 3.2f, 7681, true},
        {"stops just short of reach", {0, 0, 0}, 2.9f, 7681, false},
        {"wall on another layer", {0, 0, 0}, 3.2f, 1 << 5, false},
        {"starts touching the ball", {0, 2.5f, 0}, 0.01f, Physics::kAllLayers, true},
        {"ball on no layer of the mask", {0, 2.5f, 0}, 0.01f, 1 << 9, false},
        {"open space", {0, -5, 0}, 1.0f, Physics::kAllLayers, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Physics::SphereCastMayHit(c.origin, 0.5f, {1, 0, 0}, c.length, c.mask), c.mayHit);
        // Where it says no, no cast of that radius or less finds anything.
        for (float r = 0.05f; r <= 0.5f; r += 0.05f) {
            if (!Physics::SphereCastAll(c.origin, r, {1, 0, 0}, c.length, c.mask).empty()) {
                EXPECT_TRUE(Physics::SphereCastMayHit(c.origin, 0.5f, {1, 0, 0}, c.length, c.mask)) << r;
            }
        }
    }
    EXPECT_FALSE(Physics::SphereCastMayHit({0, 0, 0}, 0.0f, {1, 0, 0}, 10));
    EXPECT_FALSE(Physics::SphereCastMayHit({0, 0, 0}, 0.5f, {0, 0, 0}, 10));
}

TEST_F(PhysicsQueries, OverlapSphereFindsTouchingCollidersAndBoundsFollowBodies) {
    Wall("wall", 2, 0);
    Rigidbody* ball = Ball({0, 5, 0}, 0.5f);
    ball->SetUseGravity(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 1.4f).size(), 0u);
    auto found = Physics::OverlapSphere({0, 0, 0}, 1.6f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->name(), "wall");
    ball->SetVelocity({0, -50, 0});
    Step();
    const Bounds b = ball->GetComponent<Collider>()->bounds();
    EXPECT_NEAR(b.center.y, 4.0f, 1e-3f);
    EXPECT_NEAR(b.extents.x, 0.5f, 1e-3f);
    EXPECT_EQ(Physics::OverlapSphere({0, 4, 0}, 0.1f).size(), 1u);
}

}  // namespace
