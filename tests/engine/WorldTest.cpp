/*
 * Runs a world of objects and components frame by frame and checks which calls each frame makes,
 * in what order, and what is alive afterwards. Many tests attach a Recorder, which appends to the
 * list behind g_calls; the fixture points that at its own list, and Take() hands over the calls
 * since the last Take and empties it. Destruction, and scene loads asked for inside a frame, take
 * effect at the frame's end, so a test has to run World::Frame before it looks at the result.
 * Further tests cover transforms, routines, delayed calls, scenes and templates, and the last ones
 * read the engine's own lists through detail::State().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <glm/ext/matrix_transform.hpp>

#include "TestWorld.h"
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/WorldInternal.h"

using namespace engine;

namespace {

// Points at the running test's list and is null outside a WorldTest. Recorder checks it before it
// writes, LateOnly does not, so LateOnly may only run in this fixture.
std::vector<std::string>* g_calls = nullptr;

/// Writes every life-cycle call it gets into the shared call list as "<name>.<call>".
class Recorder : public Component {
public:
    explicit Recorder(std::string label = "r") : label_(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* what) {
        if (g_calls) g_calls->push_back(label_ + "." + what);
    }
    std::string label_;
};

// Lends its call list to every Recorder for the length of one test.
class WorldTest : public testutil::TestWorld {
protected:
    // The list is hooked up after the base has set up the world, so no call made by that set-up
    // gets into a test's expectations.
    void SetUp() override {
        TestWorld::SetUp();
        g_calls = &calls;
    }
    // The base goes first: a component that gets a call while the world is cleared still finds a
    // list to write to. Only then is the pointer dropped, before the fixture and its list go.
    void TearDown() override {
        TestWorld::TearDown();
        g_calls = nullptr;
    }
    // Copies first and clears afterwards, so an expectation never sees calls an earlier one has
    // already taken.
    std::vector<std::string> Take() {
        auto out = calls;
        calls.clear();
        return out;
    }
    // Open to the tests themselves, because some need to look at the calls without emptying the
    // list.
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(WorldTest, LifeCycleRunsInEngineOrder) {
    Object* o = Object::Create("a");
    o->AddComponent<Recorder>("a");
    EXPECT_EQ(Take(), (Calls{"a.Awake", "a.OnEnable"}));

    World::Frame(0.02f);  // exactly one physics step is due
    EXPECT_EQ(Take(), (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    World::Frame(0.01f);  // no step due yet
    EXPECT_EQ(Take(), (Calls{"a.Update", "a.LateUpdate"}));

    // The 0.05 s frame has steps due, yet it adds nothing while the object is off. Switching back
    // on gives OnEnable alone: Awake and Start are not repeated.
    o->SetActive(false);
    World::Frame(0.05f);
    o->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"a.OnDisable", "a.OnEnable"}));

    World::Pause(true);
    World::Pause(false);
    World::Quit();
    EXPECT_EQ(Take(), (Calls{"a.Pause", "a.Resume", "a.Quit"}));

    Object::Destroy(o);
    EXPECT_TRUE(Take().empty());  // nothing until the end of the frame
    // A frame of no length runs no step but still does the destruction at its end.
    World::Frame(0.0f);
    Calls last = Take();
    ASSERT_GE(last.size(), 2u);
    // Only the last two calls are compared, so the test leaves open what else that frame called
    // before them.
    EXPECT_EQ(last[last.size() - 2], "a.OnDisable");
    EXPECT_EQ(last.back(), "a.OnDestroy");
}

class Spawner : public Component {
public:
    // Adds to its own object while the frame is walking the components. The flag keeps it to one
    // Recorder, however many frames follow.
    void Update() override {
        if (!spawned) {
            spawned = true;
            object().AddComponent<Recorder>("late");
        }
    }
    bool spawned = false;
};

TEST_F(WorldTest, ComponentAddedDuringAFrameStartsInTheNextFrame) {
    Object::Create("s")->AddComponent<Spawner>();
    World::Frame(0.02f);
    // Added during Update: awake at once, nothing else this frame.
    EXPECT_EQ(Take(), (Calls{"late.Awake", "late.OnEnable"}));
    // Start comes before the step of the same frame, so a component never gets a FixedUpdate ahead
    // of its Start.
    World::Frame(0.02f);
    EXPECT_EQ(Take(), (Calls{"late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"}));
}

TEST_F(WorldTest, InactiveObjectAwakesOnFirstActivationAndDisabledComponentDoesNotStart) {
    Object* parent = Object::Create("p");
    Object* child = Object::Create("c", &parent->transform());
    parent->SetActive(false);
    // The object's own flag is on, but its parent is off, so the component is attached without
    // even being woken.
    child->AddComponent<Recorder>("c");
    World::Frame(0.02f);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Calls{"c.Awake", "c.OnEnable"}));

    auto* off = Object::Create("d")->AddComponent<Recorder>("d");
    off->SetEnabled(false);
    // Throws away the calls d got while it was attached and switched off; only what the next frame
    // adds counts.
    Take();
    World::Frame(0.02f);
    // rfind with position 0 can only match at the start, so it returns 0 just for calls labelled
    // "d.". Component c is running by now and its calls are let through.
    for (auto& c : Take()) EXPECT_NE(c.rfind("d.", 0), 0u) << c;
}

TEST_F(WorldTest, ComponentThatCouldNotStartStartsOnceItsObjectComesBack) {
    // Woken and then held back before its first frame, each by one of the ways back: the
    // object's own flag, a parent's flag, a move out from under an inactive parent, its enabled
    // flag. Frames pass in between; the frame after it comes back starts it.
    enum class Way { OwnFlag, ParentFlag, Reparent, Enabled };
    for (Way way : {Way::OwnFlag, Way::ParentFlag, Way::Reparent, Way::Enabled}) {
        SCOPED_TRACE(static_cast<int>(way));
        Object* parent = Object::Create("p");
        Object* off = Object::Create("off");
        // Serves the Reparent case only: a root that is off, under which `o` becomes inactive
        // although its own flag stays on.
        off->SetActive(false);
        Object* o = Object::Create("o", &parent->transform());
        auto* r = o->AddComponent<Recorder>("r");
        if (way == Way::OwnFlag) o->SetActive(false);
        if (way == Way::ParentFlag) parent->SetActive(false);
        if (way == Way::Reparent) o->transform().SetParent(&off->transform());
        if (way == Way::Enabled) r->SetEnabled(false);
        World::Frame(0.02f);
        World::Frame(0.02f);
        // Drops everything up to here, so the Start found below must come from the frame after the
        // return.
        Take();
        if (way == Way::OwnFlag) o->SetActive(true);
        if (way == Way::ParentFlag) parent->SetActive(true);
        if (way == Way::Reparent) o->transform().SetParent(&parent->transform());
        if (way == Way::Enabled) r->SetEnabled(true);
        World::Frame(0.02f);
        const Calls got = Take();
        EXPECT_NE(std::find(got.begin(), got.end(), "r.Start"), got.end());
        // In every case `o` hangs under `parent` again by now, so these two calls and one frame
        // clear the whole round before the next one reuses the names.
        Object::Destroy(parent);
        Object::Destroy(off);
        World::Frame(0.02f);
        Take();
    }
}

TEST_F(WorldTest, HandlesReadEmptyOnceTheObjectIsGone) {
    Object* o = Object::Create("x");
    auto* r = o->AddComponent<Recorder>();
    Handle<Object> ho(o);
    Handle<Recorder> hr(r);
    // Made from the handle to the derived type, not from the pointer, so the conversion has to
    // carry over whatever lets a handle notice that its target is gone.
    Handle<Component> hc(hr);
    Object::Destroy(o);
    EXPECT_TRUE(ho);  // still alive until the end of the frame
    EXPECT_TRUE(o->IsDestroying());
    World::Frame(0.0f);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hc);
    EXPECT_EQ(hr.Get(), nullptr);
    // The freed slot is reused by a new object; the old handle must not see it.
    Object* fresh = Object::Create("y");
    EXPECT_FALSE(ho);
    EXPECT_NE(Handle<Object>(fresh), ho);
}

TEST_F(WorldTest, DestroyingAParentTakesItsChildrenAndComponentRemovalIsDeferred) {
    Object* parent = Object::Create("p");
    Object* child = Object::Create("c", &parent->transform());
    child->AddComponent<Recorder>("c");
    auto* solo = Object::Create("s")->AddComponent<Recorder>("s");
    Take();
    Handle<Object> hc(child);
    Object::Destroy(parent);
    Object::Destroy(solo);
    // A component marked for destruction is skipped by GetComponent straight away, whereas a
    // marked object can still be found by name until the frame ends.
    EXPECT_EQ(solo->object().GetComponent<Recorder>(), nullptr);  // hidden at once
    World::Frame(0.0f);
    EXPECT_FALSE(hc);
    // No Start or Update appears: neither component had a frame before it was destroyed, and the
    // frame that removes them does not start them first.
    EXPECT_EQ(Take(), (Calls{"c.OnDisable", "c.OnDestroy", "s.OnDisable", "s.OnDestroy"}));
    // Destroying a component leaves the object that carried it in place.
    EXPECT_NE(Object::Find("s"), nullptr);
}

TEST_F(WorldTest, FindsObjectsByNamePathAndTagAndComponentsUpAndDown) {
    Object* map = Object::Create("map1");
    Object* floor = Object::Create("floor1", &map->transform());
    Object* tile = Object::Create("tile", &floor->transform());
    tile->SetTag("Ground");
    floor->AddComponent<Recorder>();
    EXPECT_EQ(Object::Find("map1/floor1"), floor);
    // The leading slash makes the path begin at a root object; the bare name in the next lookup
    // matches at any depth.
    EXPECT_EQ(Object::Find("/map1/floor1/tile"), tile);
    EXPECT_EQ(Object::Find("tile"), tile);
    EXPECT_EQ(Object::Find("map1/nothing"), nullptr);
    EXPECT_EQ(Object::FindWithTag("Ground"), tile);
    EXPECT_EQ(map->transform().Find("floor1/tile"), &tile->transform());
    EXPECT_EQ(map->transform().GetChild(0), &floor->transform());
    // An index past the last child gives null, so callers can walk the children until they get it.
    EXPECT_EQ(map->transform().GetChild(1), nullptr);
    // The tile carries no Recorder itself, so the answer has to come from floor1, one level up.
    EXPECT_NE(tile->GetComponentInParent<Recorder>(), nullptr);
    EXPECT_NE(map->GetComponentInChildren<Recorder>(), nullptr);
    floor->SetActive(false);
    // The tile's own flag is still on; it is hidden because its parent is off.
    EXPECT_EQ(Object::Find("tile"), nullptr);  // inactive objects are not found by name
    EXPECT_EQ(map->GetComponentInChildren<Recorder>(), nullptr);
    // The argument asks for inactive objects too; without it the lookup above gives null.
    EXPECT_NE(map->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(map->transform().Find("floor1/tile"), &tile->transform());  // children lookup sees them
}

/// Interfaces a component may carry beside its class, placed at offsets of their own.
struct Hittable {
    virtual ~Hittable() = default;
    int hits = 0;
};
struct Named {
    virtual ~Named() = default;
    const char* label = "named";
};
// Target has Named ahead of Hittable and OtherTarget has no Named, so the Hittable part need not
// lie at the same distance from the start of both. An offset remembered for one type and used for
// the other would give a wrong pointer.
class Target : public Component, public Named, public Hittable {};
class OtherTarget : public Component, public Hittable {};
class Unrelated : public Component {};

TEST_F(WorldTest, ComponentLookupsByInterfaceFindTheRightPartOfEveryType) {
    // Asked again and again, for types at different offsets, from const and mutable objects: each
    // answer is the one a fresh cast gives, and a type without the interface stays without it.
    Object* a = Object::Create("a");
    // Attached first, so each lookup on `a` has to pass over a component without the interface
    // before it reaches the Target.
    a->AddComponent<Unrelated>();
    Target* t = a->AddComponent<Target>();
    Object* b = Object::Create("b");
    OtherTarget* u = b->AddComponent<OtherTarget>();
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(a->GetComponent<Hittable>(), static_cast<Hittable*>(t));
        EXPECT_EQ(a->GetComponent<Named>(), static_cast<Named*>(t));
        EXPECT_EQ(b->GetComponent<Hittable>(), static_cast<Hittable*>(u));
        EXPECT_EQ(b->GetComponent<Named>(), nullptr);
        const Object* constant = a;
        EXPECT_EQ(constant->GetComponent<const Hittable>(), static_cast<const Hittable*>(t));
        EXPECT_EQ(a->GetComponents<Hittable>().size(), 1u);
        // Counts the Target and the OtherTarget; the Unrelated on `a` must not be among them.
        EXPECT_EQ(World::FindAll<Hittable>().size(), 2u);
        EXPECT_EQ(World::FindFirst<Named>(), static_cast<Named*>(t));
    }
    // A write through the interface has to show up in the component's own field, which proves that
    // the pointer leads into the same object and not just to some Hittable.
    a->GetComponent<Hittable>()->hits = 3;
    EXPECT_EQ(t->hits, 3);
}

/// Switches an object off from its own step.
class Switcher : public Component {
public:
    // While this is null the step does nothing, so the component can be attached before its target
    // is set.
    Object* target = nullptr;
    void FixedUpdate() override {
        if (target) target->SetActive(false);
    }
};

TEST_F(WorldTest, ActiveInHierarchyFollowsFlagsAndParentsAfterItWasAsked) {
    Object* a = Object::Create("a");
    Object* b = Object::Create("b", &a->transform());
    Object* c = Object::Create("c", &b->transform());
    Object* off = Object::Create("off");
    off->SetActive(false);
    // Each answer is asked for first, so a remembered one that missed a change shows.
    EXPECT_TRUE(c->activeInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(b->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    // Nothing about the flags of `c`, `b` or `a` changes here. The new parent alone turns the
    // answer, so a remembered one has to be dropped on a move as well as on SetActive.
    c->transform().SetParent(&off->transform(), false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(b->activeInHierarchy());
    // Without a parent only the object's own flag counts, and that was on all along.
    c->transform().SetParent(nullptr, false);
    EXPECT_TRUE(c->activeInHierarchy());
    c->transform().SetParent(&b->transform(), false);
    b->SetActive(false);
    // Switching `b` off reaches down to `c` but never up to `a`.
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(Object::Create("d", &c->transform())->activeInHierarchy());  // born under an inactive parent
}

TEST_F(WorldTest, ObjectSwitchedOffInAStepMissesTheRestOfThatStep) {
    Object* root = Object::Create("root");
    Object* leaf = Object::Create("leaf", &root->transform());
    // Attached before the leaf's Recorder. Components are walked in the order they were attached,
    // so this step comes first.
    Object::Create("switch")->AddComponent<Switcher>()->target = root;
    leaf->AddComponent<Recorder>("leaf");
    World::Frame(0.02f);
    // The switch runs first in the walk; the leaf, asked for just before, must not run after it.
    const Calls calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "leaf.FixedUpdate"), 0);
    // The disabling happens at once, inside the step, and not at the end of the frame.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "leaf.OnDisable"), 1);
}

TEST_F(WorldTest, TransformKeepsWorldPoseWhenReparented) {
    Object* a = Object::Create("a");
    a->transform().SetPosition({1, 2, 3});
    a->transform().SetRotation(Math3::Euler(0, 90, 0));
    Object* b = Object::Create("b");
    b->transform().SetPosition({0, 0, 1});
    // With true the local position is worked out anew so that the world position stays (0, 0, 1),
    // although `a` is both moved and turned.
    b->transform().SetParent(&a->transform(), true);
    Vector3 p = b->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);
    // Yaw 90 turns +z toward +x: local +z of a points to world +x.
    Vector3 f = a->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
    // Under the yaw of 90 degrees the local (0, 0, 2) becomes (2, 0, 0) in the world, and added to
    // the parent's (1, 2, 3) it gives (3, 2, 3).
    b->transform().SetLocalPosition({0, 0, 2});
    p = b->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    b->transform().SetParent(&b->transform());  // refused: itself
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

// The world matrix has the bits of glm's general translate * rotate * scale products and of the
// parent's matrix times that: signed zeros, infinities and all, since a seeded match replays
// only from the same bits.
TEST_F(WorldTest, WorldMatrixHasTheBitsOfTheGeneralProducts) {
    // The reference: full glm matrices multiplied out, with no shortcut for zeros, ones or the
    // bottom row. Any faster way the engine takes has to round as this does.
    auto general = [](const Transform& t) {
        return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.0f), t.localScale());
    };
    // Compares bits because == would take -0.0 for 0.0, and those two can lead to different
    // results further on.
    auto expectBits = [](const glm::mat4& actual, const glm::mat4& expected, const std::string& what) {
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k) {
                const float a = actual[j][k], e = expected[j][k];
                // Two not-a-numbers count as equal whatever their bits, since sign and payload are
                // not what is being checked.
                if (std::isnan(a) && std::isnan(e)) continue;
                ASSERT_EQ(std::bit_cast<uint32_t>(a), std::bit_cast<uint32_t>(e))
                    << what << ": entry [" << j << "][" << k << "] " << a << " vs " << e;
            }
    };
    Object* parent = Object::Create("parent");
    Object* child = Object::Create("child", &parent->transform());
    struct Pose {
        const char* what;
        Vector3 p;
        // Written w, x, y, z: {1, 0, 0, 0} is the identity and {0, 0, 1, 0} the half turn about y.
        Quaternion q;
        Vector3 s;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Pose table[] = {
        {"identity", {0, 0, 0}, {1, 0, 0, 0}, {1, 1, 1}},
        {"negative zeros everywhere", {-0.0f, -0.0f, -0.0f}, {-1, -0.0f, -0.0f, -0.0f}, {-0.0f, 1, -0.0f}},
        {"half turn about y, negative position", {-1, -2, -3}, {0, 0, 1, 0}, {1, 1, 1}},
        {"mirrored scale", {4, -0.0f, 2}, {0.70710677f, 0, -0.70710677f, 0}, {-1, 2, -0.5f}},
        {"tiny products underflow", {1e-30f, -1e-30f, 0}, {1e-25f, 1, 1e-25f, -1e-25f}, {1e-30f, -1e-20f, 1}},
        {"huge scale overflows", {1, 1, 1}, {0.5f, 0.5f, 0.5f, 0.5f}, {3e38f, -3e38f, 1}},
        {"infinite position", {inf, 0, 1}, {1, 0, 0, 0}, {1, 1, 1}},
        {"not-a-number scale", {1, 2, 3}, {1, 0, 0, 0}, {std::nanf(""), 1, 1}},
    };
    for (const Pose& pose : table) {
        child->transform().SetLocalPosition(pose.p);
        child->transform().SetLocalRotation(pose.q);
        child->transform().SetLocalScale(pose.s);
        // The parent is tilted in every row, so the child's matrix is a product of two full
        // matrices even where its own pose is plain.
        parent->transform().SetLocalRotation(Math3::Euler(10, -20, 30));
        // The parent is a root, so this checks the translate, rotate and scale part alone; the
        // next check adds the multiplication by the parent.
        expectBits(parent->transform().localToWorldMatrix(), general(parent->transform()), pose.what);
        expectBits(child->transform().localToWorldMatrix(),
                   general(parent->transform()) * general(child->transform()), pose.what);
    }
    // Drawn poses mixing plain values of many sizes with zeros of both signs and ones, where a
    // sum taken in another order rounds differently.
    std::mt19937 draws(7);
    const float picks[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -0.5f, 1e-30f, -1e-30f, 0.70710677f, -0.70710677f};
    // A third of the draws pick a special value, a third lie between -3 and 3, and a third are
    // such values times a power of two from 2^-20 to 2^19. The spread matters because sums of
    // numbers of unlike size are where the order of adding shows.
    auto draw = [&] {
        const uint32_t kind = draws() % 3;
        if (kind == 0) return picks[draws() % std::size(picks)];
        const float plain = std::uniform_real_distribution<float>(-3.0f, 3.0f)(draws);
        return kind == 1 ? plain : std::ldexp(plain, static_cast<int>(draws() % 40) - 20);
    };
    for (int i = 0; i < 20000; ++i) {
        Quaternion q(draw(), draw(), draw(), draw());
        // Every other rotation keeps the length it was drawn with, so the match must not depend on
        // unit quaternions.
        if (i % 2) q = glm::normalize(q);
        child->transform().SetLocalPosition({draw(), draw(), draw()});
        child->transform().SetLocalRotation(q);
        // Two of three poses have a scale of one and the third draws it, so both a plain and a
        // general scale meet many rotations.
        child->transform().SetLocalScale(i % 3 ? Vector3(1.0f) : Vector3(draw(), draw(), draw()));
        parent->transform().SetLocalPosition({draw(), draw(), draw()});
        // The last part is fixed at 1, so the length is never zero and the normalizing always has
        // something to divide by.
        parent->transform().SetLocalRotation(glm::normalize(Quaternion(draw(), draw(), draw(), 1.0f)));
        expectBits(child->transform().localToWorldMatrix(),
                   general(parent->transform()) * general(child->transform()), "draw " + std::to_string(i));
    }
}

TEST_F(WorldTest, WorldPoseFollowsEveryKindOfWriteAfterItWasRead) {
    // One kind of write as a plain function pointer. The lambdas capture nothing, so the same
    // write can be applied to two separate chains.
    struct Write {
        const char* name;
        void (*apply)(Transform& grand, Transform& parent);
    };
    const Write writes[] = {
        {"grand local position", [](Transform& g, Transform&) { g.SetLocalPosition({4, 0, -1}); }},
        {"grand local rotation", [](Transform& g, Transform&) { g.SetLocalRotation(Math3::Euler(0, 45, 10)); }},
        {"grand local scale", [](Transform& g, Transform&) { g.SetLocalScale({2, 1, 3}); }},
        {"grand local euler", [](Transform& g, Transform&) { g.SetLocalEulerAngles({30, 0, 0}); }},
        {"parent world position", [](Transform&, Transform& p) { p.SetPosition({-2, 5, 1}); }},
        {"parent world rotation", [](Transform&, Transform& p) { p.SetRotation(Math3::Euler(10, 20, 30)); }},
        {"parent rotate", [](Transform&, Transform& p) { p.Rotate({0, 90, 0}); }},
        {"parent translate", [](Transform&, Transform& p) { p.Translate({1, 1, 1}); }},
        {"parent freed, pose kept", [](Transform&, Transform& p) { p.SetParent(nullptr, true); }},
        {"parent freed, local kept", [](Transform&, Transform& p) { p.SetParent(nullptr, false); }},
    };
    for (const Write& w : writes) {
        SCOPED_TRACE(w.name);
        // Two equal chains: one read before the write, one built fresh after it, so a
        // remembered world pose that missed the write differs from the fresh one.
        auto chain = [](Object*& g, Object*& p, Object*& c) {
            // The three pointers are set by reference, so each call makes a new chain with the
            // same numbers and leaves the first one as it was.
            g = Object::Create("g");
            g->transform().SetLocalPosition({1, 2, 3});
            g->transform().SetLocalRotation(Math3::Euler(0, 90, 0));
            p = Object::Create("p", &g->transform());
            p->transform().SetLocalPosition({0, 1, 1});
            c = Object::Create("c", &p->transform());
            c->transform().SetLocalPosition({0.5f, 0, 0});
            c->transform().SetLocalRotation(Math3::Euler(20, 0, 0));
        };
        Object *g, *p, *c;
        chain(g, p, c);
        (void)c->transform().position();
        (void)c->transform().rotation();
        (void)c->transform().localToWorldMatrix();
        // The three reads above let the engine remember the old pose of `c`; this write goes to an
        // ancestor, so `c` itself is not touched.
        w.apply(g->transform(), p->transform());
        // Read before anything else is written.
        const Vector3 position = c->transform().position();
        const Quaternion rotation = c->transform().rotation();
        // The parent is read too, because a write to the grandparent has to reach the middle of
        // the chain as well as its end.
        const Vector3 up = p->transform().up();
        Object *g2, *p2, *c2;
        chain(g2, p2, c2);
        w.apply(g2->transform(), p2->transform());
        // Exact equality is right here: both chains go through the same arithmetic on the same
        // numbers, so even rounding must agree.
        EXPECT_EQ(position, c2->transform().position());
        EXPECT_EQ(rotation, c2->transform().rotation());
        EXPECT_EQ(up, p2->transform().up());
    }
}

// ---- routines ----

class Host : public Component {
public:
    // Counts only after the wait is over. The counter belongs to the caller and has to live until
    // the routine has ended or been stopped.
    Routine WaitGame(float s, int* hits) {
        co_await WaitForSeconds(s);
        ++*hits;
    }
    Routine WaitReal(float s, int* hits) {
        co_await WaitForSecondsRealtime(s);
        ++*hits;
    }
    // Leaves one entry for each point at which it is resumed, so the log shows both the order of
    // the phases and the frame in which each was reached.
    Routine Steps(std::vector<std::string>* log) {
        log->push_back("first");
        co_await NextFrame();
        log->push_back("frame");
        co_await WaitForFixedUpdate();
        log->push_back("step");
        co_await WaitForEndOfFrame();
        log->push_back("end");
    }
    // Counts once when it is started and then once a frame. It never ends by itself, so it runs
    // until something stops it.
    Routine Forever(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await NextFrame();
        }
    }
    // Starts the inner routine on the same component and waits on its handle, so deactivating the
    // object would end both.
    Routine Outer(std::vector<std::string>* log) {
        log->push_back("outer-start");
        co_await WaitForRoutine(StartCoroutine(WaitGame(0.1f, &innerHits)));
        log->push_back("outer-after-inner");
    }
    int innerHits = 0;
};

TEST_F(WorldTest, RoutineRunsFirstStepAtOnceAndResumesAtEachPhase) {
    auto* h = Object::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    h->StartCoroutine(h->Steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    World::Frame(0.01f);  // no step due this frame
    EXPECT_EQ(log, (std::vector<std::string>{"first", "frame"}));
    World::Frame(0.01f);
    // The two frames of 0.01 s together make one step of 0.02 s due. The step resumes the routine,
    // and the wait for the end of the frame is then met in that same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "frame", "step", "end"}));
}

TEST_F(WorldTest, GameTimeWaitsFreezeAtTimeScaleZeroButRealTimeWaitsDoNot) {
    auto* h = Object::Create("h")->AddComponent<Host>();
    int game = 0, real = 0;
    h->StartCoroutine(h->WaitGame(2.0f, &game));
    h->StartCoroutine(h->WaitReal(2.0f, &real));
    // Set after both routines have begun to wait: a scale of zero has to hold a wait already under
    // way, not only one started later.
    Time::SetTimeScale(0.0f);
    Frames(200, 0.02f);  // four real seconds
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(Time::fixedTime(), 0.0f);  // no physics steps either
    Time::SetTimeScale(1.0f);
    // 99 frames are 1.98 s of game time, just short of the 2 s. The two after them bring it to
    // 2.02 s.
    Frames(99, 0.02f);
    EXPECT_EQ(game, 0);
    Frames(2, 0.02f);
    EXPECT_EQ(game, 1);
}

TEST_F(WorldTest, RoutinesStopByNameAndEndWithTheirComponentOrObjectDeactivation) {
    Object* o = Object::Create("h");
    auto* h = o->AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    h->StartCoroutine(h->Forever(&a), "ticker");
    h->StartCoroutine(h->Forever(&b), "other");
    // Started without a name, so its handle is the way to ask about it.
    RoutineHandle third = h->StartCoroutine(h->Forever(&c));
    Frames(2);
    h->StopCoroutine("ticker");
    Frames(2);
    // One tick at the start and two frames make 3 before the stop. The other routine goes on for
    // two more frames and has 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    EXPECT_TRUE(Component::IsRunning(third));
    o->SetActive(false);  // deactivation stops every routine
    EXPECT_FALSE(Component::IsRunning(third));
    // A refused start gives the empty handle, so callers can tell it from a running routine
    // without reading the log.
    EXPECT_EQ(h->StartCoroutine(h->Forever(&c)), RoutineHandle{});  // refused while inactive
    o->SetActive(true);
    // Activating the object does not bring the stopped routines back; one has to be started anew.
    RoutineHandle again = h->StartCoroutine(h->Forever(&c));
    Object::Destroy(o);
    World::Frame(0.01f);
    // IsRunning is static, so the handle can still be asked about after the component is gone.
    EXPECT_FALSE(Component::IsRunning(again));
}

TEST_F(WorldTest, NestedRoutineWaitEndsWhenTheInnerOneDoes) {
    auto* h = Object::Create("h")->AddComponent<Host>();
    std::vector<std::string> log;
    h->StartCoroutine(h->Outer(&log));
    // Five frames reach the 0.1 s only just, if at all, and the outer routine must not have gone
    // on yet. Two more leave room for the inner one to end and the outer one to notice.
    Frames(5, 0.02f);  // 0.1 s
    EXPECT_EQ(log.size(), 1u);
    Frames(2, 0.02f);
    EXPECT_EQ(h->innerHits, 1);
    EXPECT_EQ(log.back(), "outer-after-inner");
}

TEST_F(WorldTest, DelayedCallsByNameFollowGameTime) {
    Object* o = Object::Create("d");
    auto* c = o->AddComponent<Recorder>();
    int fired = 0, repeated = 0;
    // These callbacks write to locals of the test, so the component has to be gone before the test
    // returns; the Destroy and the frames at the end see to that.
    c->RegisterInvokable("Boom", [&] { ++fired; });
    c->RegisterInvokable("Tick", [&] { ++repeated; });
    LogCapture capture;
    // A name that was never registered is only logged, and nothing is scheduled for it.
    c->Invoke("Missing", 1.0f);
    EXPECT_TRUE(capture.Contains("Missing"));

    c->Invoke("Boom", 0.5f);
    c->InvokeRepeating("Tick", 0.1f, 0.1f);
    EXPECT_TRUE(c->IsInvoking("Boom"));
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(fired, 0);
    Time::SetTimeScale(1.0f);
    // 31 frames are about 0.517 s, past the 0.5 s of Boom. Tick falls due at 0.1, 0.2 and so on up
    // to 0.5, five times; asking for at least four leaves room for rounding.
    Frames(31, 1.0f / 60.0f);
    EXPECT_EQ(fired, 1);
    // A call that fires once is no longer pending afterwards, while the repeating one stays until
    // it is cancelled.
    EXPECT_FALSE(c->IsInvoking("Boom"));
    EXPECT_GE(repeated, 4);
    c->CancelInvoke("Tick");
    int before = repeated;
    Frames(30);
    EXPECT_EQ(repeated, before);

    c->Invoke("Boom", 0.1f);
    // Boom still has 0.1 s to go, and the frames that follow last long enough for it. The count
    // stays at 1 because a pending call goes with its component.
    Object::Destroy(o);
    Frames(30);
    EXPECT_EQ(fired, 1);  // the owner went away first
}

/// Asks for a delayed call of its own from the phase it is told, once.
class AsksForACall : public Component {
public:
    enum class From { FixedUpdate, Update };
    explicit AsksForACall(From from) : from_(from) {}
    void Awake() override {
        // Registered in Awake, which comes before any step or Update, so the name is known by the
        // time AskOnce uses it.
        RegisterInvokable("Fire", [this] { firedInFrame.push_back(Time::frameCount()); });
    }
    void FixedUpdate() override {
        if (from_ == From::FixedUpdate) AskOnce();
    }
    void Update() override {
        if (from_ == From::Update) AskOnce();
    }
    // -1 means not asked yet. AskOnce also uses it as its guard, as a frame count is never
    // negative.
    int64_t askedInFrame = -1;
    // Keeps every firing and not just the last, so a call that came too early or twice would show.
    std::vector<int64_t> firedInFrame;

private:
    void AskOnce() {
        if (askedInFrame >= 0) return;
        askedInFrame = Time::frameCount();
        Invoke("Fire", 0.0f);
    }
    From from_;
};

TEST_F(WorldTest, DelayedCallAskedInsideAFrameFiresInTheNextFrame) {
    // Delayed calls run after the steps and Update, so one asked there with no delay would fire
    // in the same frame unless the frame it was asked in is held back.
    for (auto from : {AsksForACall::From::FixedUpdate, AsksForACall::From::Update}) {
        // Each phase gets an empty world, so no call or object of the round before can fire into
        // this one.
        World::Reset();
        auto* asker = Object::Create("asker")->AddComponent<AsksForACall>(from);
        // Stops at the frame in which the question was asked, so the check below still looks at
        // that very frame. The bound of four keeps a component that never asks from looping for
        // good.
        for (int i = 0; i < 4 && asker->askedInFrame < 0; ++i) World::Frame(0.02f);
        ASSERT_GE(asker->askedInFrame, 0) << static_cast<int>(from);
        EXPECT_TRUE(asker->firedInFrame.empty()) << static_cast<int>(from);
        World::Frame(0.02f);
        // Compares the whole list: one firing, exactly one frame after the question.
        EXPECT_EQ(asker->firedInFrame, (std::vector<int64_t>{asker->askedInFrame + 1})) << static_cast<int>(from);
    }
}

// ---- scenes and templates ----

TEST_F(WorldTest, SceneLoadKeepsPersistentObjectsAndBuildsTheNextScene) {
    int built = 0;
    SceneManager::Register(0, "Loading", [&] {
        ++built;
        Object::Create("bootThing")->AddComponent<Recorder>("boot");
    });
    SceneManager::Register(1, "Menu", [&] {
        ++built;
        Object::Create("menuThing");
    });
    // Outside a frame the load is carried out before the call returns, so the boot calls can be
    // taken right away.
    SceneManager::LoadSceneImmediate("Loading");
    EXPECT_EQ(Take(), (Calls{"boot.Awake", "boot.OnEnable"}));
    Object* keeper = Object::Create("keeper");
    Object::Create("child", &keeper->transform());
    // Marking the parent is enough: the child is not marked, yet it is found under the keeper
    // after the load.
    Object::DontDestroyOnLoad(keeper);

    SceneManager::LoadScene(1);
    EXPECT_NE(Object::Find("bootThing"), nullptr);  // applies at the end of the frame
    World::Frame(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_EQ(Object::Find("bootThing"), nullptr);
    EXPECT_NE(Object::Find("keeper/child"), nullptr);
    EXPECT_NE(Object::Find("menuThing"), nullptr);
    // One build for each scene loaded: registering builds nothing, and the load does not run a
    // builder twice.
    EXPECT_EQ(built, 2);
    // The window shows the new scene only once a frame of it has run.
    EXPECT_TRUE(World::lastFrameTimings().sceneLoaded);
    World::Frame(0.02f);
    EXPECT_FALSE(World::lastFrameTimings().sceneLoaded);

    LogCapture capture;
    // An unknown scene name is logged and leaves the current scene alone.
    SceneManager::LoadScene("Nowhere");
    EXPECT_TRUE(capture.Contains("Nowhere"));
}

TEST_F(WorldTest, AsyncLoadHoldsActivationUntilAllowed) {
    SceneManager::Register(0, "Loading", [] {});
    SceneManager::Register(2, "Stage", [] { Object::Create("stage"); });
    SceneManager::LoadSceneImmediate(0);
    auto op = SceneManager::LoadSceneAsync(2);
    ASSERT_TRUE(op);
    // Has to be set before the next frame, which could otherwise finish the load.
    op->allowSceneActivation = false;
    EXPECT_FLOAT_EQ(op->progress, 0.0f);
    Frames(5);
    // A held load stops at 0.9; the last tenth stands for the activation, and so the new scene's
    // objects do not exist yet.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(Object::Find("stage"), nullptr);
    op->allowSceneActivation = true;
    // One frame after the hold is lifted is enough to build the scene and mark the load as done.
    World::Frame(0.02f);
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_NE(Object::Find("stage"), nullptr);
}

class NeedsSibling : public Component {
public:
    // Remembers whether a child named "part" was there when Awake ran. It cannot change later, so
    // it tells how much of the tree stood at that moment.
    void Awake() override { sawChild = transform().Find("part") != nullptr; }
    bool sawChild = false;
};

TEST_F(WorldTest, TemplatesBuildWholeTreesBeforeAwake) {
    // The component is added before the child on purpose. On a live object AddComponent would wake
    // it at once and it would miss the child, so Awake has to wait until the builder has returned.
    Assets::RegisterTemplate("Prefabs/Thing", [](Object& root) {
        root.AddComponent<NeedsSibling>();
        Object::Create("part", &root.transform());
    });
    Object* copy = Assets::Instantiate("Prefabs/Thing", Vector3(1, 2, 3), Quaternion(1, 0, 0, 0));
    ASSERT_NE(copy, nullptr);
    // The copy is named after the last part of the template's path.
    EXPECT_EQ(copy->name(), "Thing(Clone)");
    EXPECT_TRUE(copy->GetComponent<NeedsSibling>()->sawChild);
    EXPECT_FLOAT_EQ(copy->transform().position().y, 2.0f);
    EXPECT_NE(Assets::Instantiate("Prefabs/Thing"), copy);

    LogCapture capture;
    EXPECT_EQ(Assets::Instantiate("Prefabs/None"), nullptr);
    EXPECT_TRUE(capture.Contains("Prefabs/None"));

    Assets::Register<std::string>("sounds/click", std::make_shared<std::string>("wave"));
    EXPECT_EQ(*Assets::Load<std::string>("sounds/click"), "wave");
    // Asking for another type than the one registered gives null; the stored object is never read
    // as something else.
    EXPECT_EQ(Assets::Load<int>("sounds/click"), nullptr);
}

TEST_F(WorldTest, DelayedDestroyWaitsForGameTime) {
    Object* o = Object::Create("temp");
    Handle<Object> h(o);
    Object::Destroy(o, 1.0f);
    // 30 frames are 0.5 s, half the delay. The 32 that follow bring it to about 1.03 s.
    Frames(30, 1.0f / 60.0f);
    EXPECT_TRUE(h);
    Frames(32, 1.0f / 60.0f);
    EXPECT_FALSE(h);
}

}  // namespace

namespace {

class SpawnsInAwake : public Component {
public:
    void Awake() override {
        spawned = Assets::Instantiate("Prefabs/Thing");
        // Reads the copy's result straight after Instantiate, so the copy must already be awake
        // although the scene around it is still waking.
        sawChild = spawned && spawned->GetComponent<NeedsSibling>()->sawChild;
    }
    Object* spawned = nullptr;
    bool sawChild = false;
};

// A scene component that makes a template while the scene wakes up gets a fully woken copy, and
// every other scene object still wakes exactly once.
TEST_F(WorldTest, TemplateMadeWhileASceneWakesIsAwakeAtOnce) {
    Assets::RegisterTemplate("Prefabs/Thing", [](Object& root) {
        root.AddComponent<NeedsSibling>();
        Object::Create("part", &root.transform());
    });
    SpawnsInAwake* spawner = nullptr;
    SceneManager::Register(3, "Spawning", [&] {
        spawner = Object::Create("spawner")->AddComponent<SpawnsInAwake>();
        // Built after the spawner but before anything wakes, so the template made in between must
        // neither wake this one early nor have it woken twice.
        Object::Create("later")->AddComponent<Recorder>("later");
    });
    SceneManager::LoadSceneImmediate("Spawning");
    ASSERT_NE(spawner, nullptr);
    EXPECT_TRUE(spawner->sawChild);
    // Only the Recorder writes to the list, so one Awake and one OnEnable here show that the
    // nested wake-up did not repeat the outer one.
    EXPECT_EQ(Take(), (Calls{"later.Awake", "later.OnEnable"}));
}

}  // namespace

namespace {

/// Asks for an immediate scene load from the phase it is told, once.
class LoadsAScene : public Component {
public:
    enum class From { FixedUpdate, Update, LateUpdate, Routine, DelayedCall };
    LoadsAScene(From from, bool* asked) : asked_(asked), from_(from) {}
    // A routine and a delayed call have no phase method of their own, so these two are set going
    // here and ask from where the engine later resumes them.
    void Start() override {
        if (from_ == From::Routine) StartCoroutine(LoadNextFrame());
        if (from_ == From::DelayedCall) {
            RegisterInvokable("Load", [this] { Load(); });
            Invoke("Load", 0.0f);
        }
    }
    void FixedUpdate() override {
        if (from_ == From::FixedUpdate) Load();
    }
    void Update() override {
        if (from_ == From::Update) Load();
    }
    void LateUpdate() override {
        if (from_ == From::LateUpdate) Load();
    }
    Routine LoadNextFrame() {
        co_await NextFrame();
        Load();
    }
private:
    // The flag is raised before the load is asked for, so the component asks once even though its
    // phase comes round again. It lives in the test, which can still read it when the component is
    // gone.
    void Load() {
        if (*asked_) return;
        *asked_ = true;
        SceneManager::LoadSceneImmediate("Next");
    }
    bool* asked_;  // outlives the component, which the load destroys
    From from_;
};

TEST_F(WorldTest, SceneLoadAskedInsideAFrameWaitsForItsEnd) {
    using From = LoadsAScene::From;
    for (From from : {From::FixedUpdate, From::Update, From::LateUpdate, From::Routine, From::DelayedCall}) {
        SCOPED_TRACE(static_cast<int>(from));
        World::Reset();
        calls.clear();
        bool asked = false;
        SceneManager::Register(0, "First", [from, &asked] {
            Object::Create("loader")->AddComponent<LoadsAScene>(from, &asked);
            // Attached after the loader, so within the same phase its calls come after the request
            // and show whether the frame went on.
            Object::Create("after")->AddComponent<Recorder>("after");
        });
        SceneManager::Register(1, "Next", [] { Object::Create("next"); });
        SceneManager::LoadSceneImmediate("First");
        Handle<Object> after(Object::Find("after"));
        LogCapture capture;
        int frames = 0;
        // A routine or a delayed call may need a frame more than a phase method, so frames run
        // until the question is asked, four at most.
        while (!asked && frames < 4) {
            // Cleared before each frame, so in the end the list holds only the calls of the frame
            // in which the load was asked for.
            calls.clear();
            World::Frame(0.02f);
            ++frames;
        }
        ASSERT_TRUE(asked);
        // The frame went on over the first scene's objects, then the load happened.
        EXPECT_EQ(calls.back(), "after.OnDestroy");
        EXPECT_NE(std::find(calls.begin(), calls.end(), "after.LateUpdate"), calls.end());
        EXPECT_FALSE(after);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
        EXPECT_NE(Object::Find("next"), nullptr);
        // The postponed load is logged, so that a caller who counted on an immediate one can find
        // out why the old scene lived on.
        EXPECT_TRUE(capture.Contains("after the frame"));
    }
}

class LoadsOnEnable : public Component {
public:
    void OnEnable() override { SceneManager::LoadSceneImmediate("Next"); }
};

TEST_F(WorldTest, SceneLoadAskedInALifeCycleCallOutsideAFrameWaitsForTheNextFrame) {
    SceneManager::Register(1, "Next", [] { Object::Create("next"); });
    Object* o = Object::Create("o");
    LogCapture capture;
    o->AddComponent<LoadsOnEnable>();  // Awake and OnEnable run now, outside any frame
    // No frame is running, but the load still waits: it would destroy the object whose
    // AddComponent has not returned yet.
    EXPECT_EQ(SceneManager::loadCount(), 0);
    EXPECT_EQ(Object::Find("o"), o);
    World::Frame(0.02f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Next");
    // Looked up by name because `o` now points to an object that is gone.
    EXPECT_EQ(Object::Find("o"), nullptr);
}

class CountsSteps : public Component {
public:
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST_F(WorldTest, SlowFrameRunsAThirdOfASecondOfStepsAndDropsTheRest) {
    const struct {
        float realDelta;
        float timeScale;
        // 0.33 s holds 16.5 steps and a third of a second 16.67, so both run 16.
        int steps;  // in the first frame, at 0.02 s per step
    } cases[] = {
        {0.1f, 1.0f, 5},   // every due step runs
        {0.33f, 1.0f, 16},
        {1.0f, 1.0f, 16},  // the real delta is capped at 1/3 s
        {0.2f, 3.0f, 16},  // 0.6 s of game time is due: a third of it runs
        {0.5f, 2.0f, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.realDelta << " s x" << c.timeScale);
        World::Reset();
        auto* counter = Object::Create("c")->AddComponent<CountsSteps>();
        // An empty frame gets the component started, so the counts below begin with a component
        // that takes every step.
        World::Frame(0.0f);  // started
        Time::SetTimeScale(c.timeScale);
        for (int frame = 0; frame < 3; ++frame) {
            const int before = counter->steps;
            World::Frame(c.realDelta);
            // Later frames also carry what the first left over, so their exact count is not fixed
            // and only the limit of 16 is checked.
            if (frame == 0) {
                EXPECT_EQ(counter->steps - before, c.steps);
            }
            EXPECT_LE(counter->steps - before, 16);
            // Timers read the same clock the bodies were stepped to.
            EXPECT_GE(Time::timeAsDouble() - Time::fixedTime(), -1e-6);
            // Time that is dropped has to leave the game clock too. If it stayed there, the clock
            // would run ahead of the steps by more with every slow frame.
            EXPECT_LT(Time::timeAsDouble() - Time::fixedTime(), Time::fixedDeltaTime());
            // The fixed clock moves by steps actually run, not by time that was due.
            EXPECT_NEAR(Time::fixedTime(), counter->steps * 0.02, 1e-4);
        }
    }
}

TEST_F(WorldTest, DestroyedObjectIsFoundByNameUntilTheEndOfTheFrame) {
    Object* map = Object::Create("map");
    Object* floor = Object::Create("floor", &map->transform());
    Handle<Object> handle(floor);
    // Only the root is named, yet the child is doomed along with it and behaves the same in every
    // lookup below.
    Object::Destroy(map);
    EXPECT_EQ(Object::Find("floor"), floor);
    EXPECT_EQ(Object::Find("map/floor"), floor);
    EXPECT_EQ(Object::Find("/map"), map);
    EXPECT_EQ(map->transform().Find("floor"), &floor->transform());
    EXPECT_TRUE(handle);
    World::Frame(0.0f);
    EXPECT_EQ(Object::Find("floor"), nullptr);
    EXPECT_EQ(Object::Find("map/floor"), nullptr);
    EXPECT_FALSE(handle);
}

}  // namespace

namespace {

class ReentersTheFrame : public Component {
public:
    void Update() override { World::Frame(0.02f); }
};

class ResetsTheWorld : public Component {
public:
    void Update() override { World::Reset(); }
};

// Neither can be deferred: a nested frame would walk the lists the outer one is walking, and a
// reset would free them. Debug builds stop at the assertion; others refuse and log.
TEST_F(WorldTest, FrameOrResetInsideAFrameIsRefused) {
    // In this style the child process runs the test binary afresh up to the death statement
    // instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Object::Create("frame")->AddComponent<ReentersTheFrame>();
    {
        LogCapture capture;
        // In a debug build the statement has to die with this text. With NDEBUG it simply runs,
        // and the checks below look at the refusal instead.
        EXPECT_DEBUG_DEATH(World::Frame(0.02f), "inside a frame");
#ifdef NDEBUG
        EXPECT_TRUE(capture.Contains("refused"));
        // Only the outer frame counted; the nested one was turned away before it could advance the
        // clock.
        EXPECT_EQ(Time::frameCount(), 1);
#endif
    }
    // Allowed here because no frame is running. It also removes the component that asks for nested
    // frames, which would spoil the next case.
    World::Reset();
    Handle<Object> survivor(Object::Create("survivor"));
    Object::Create("reset")->AddComponent<ResetsTheWorld>();
    LogCapture capture;
    EXPECT_DEBUG_DEATH(World::Frame(0.02f), "inside a frame");
#ifdef NDEBUG
    EXPECT_TRUE(capture.Contains("refused"));
    // The handle still being full shows that the refused reset destroyed nothing.
    EXPECT_TRUE(survivor);
#endif
}

}  // namespace

namespace {
/// Defines one per-frame call only; the others reach the empty defaults.
class LateOnly : public Component {
public:
    void LateUpdate() override { g_calls->push_back("late"); }
};
/// Gets its per-frame calls from the class above it, defining none of its own.
class Inherits : public Recorder {
public:
    // Shows that the frame lists look at what a class inherits and not only at what it defines
    // itself.
    Inherits() : Recorder("i") {}
};
}  // namespace

TEST_F(WorldTest, PerFrameCallsReachTheClassThatDefinesThemThroughAnyDepth) {
    Object::Create("a")->AddComponent<LateOnly>();
    Object::Create("b")->AddComponent<Inherits>();
    World::Frame(Time::fixedDeltaTime());
    Take();
    // A second frame is measured because the first also holds the Start calls.
    World::Frame(Time::fixedDeltaTime());
    // Each phase goes through all components before the next begins. LateOnly is attached first,
    // so it leads in LateUpdate and is absent from the other two phases.
    EXPECT_EQ(Take(), (Calls{"i.FixedUpdate", "i.Update", "late", "i.LateUpdate"}));
}

namespace {
/// Overrides no call at all.
class Plain : public Component {};
/// Destroys another component from its own OnDestroy, so the destruction pass takes a second round.
class TakesAnotherAlong : public Component {
public:
    Component* other = nullptr;
    // Asked while the end-of-frame destruction is already under way, so `other` must be set by
    // then and goes in that same pass.
    void OnDestroy() override { Object::Destroy(other); }
};
/// Makes and attaches a component from its constructor: that one is attached before this one,
/// though created after it.
class MakesOneFirst : public Recorder {
public:
    // The inner component is attached while this constructor is still running, so it stands before
    // the outer one in the engine's lists.
    MakesOneFirst() : Recorder("outer"), inner(Object::Create("inner")->AddComponent<Recorder>("inner")) {}
    Recorder* inner;
};
}  // namespace

TEST_F(WorldTest, EveryWayToDieLeavesTheFrameListsAndTheSurvivorsKeepTheirOrder) {
    // Each victim is in a different set of the engine's lists when it dies, so each way checks
    // another path of taking it out.
    enum class Victim { StartedAlone, StartedWithItsObject, CallLessWithItsParent, LookedAtWhileInactive, AddedThisFrame, SecondRound };
    for (Victim victim : {Victim::StartedAlone, Victim::StartedWithItsObject, Victim::CallLessWithItsParent,
                          Victim::LookedAtWhileInactive, Victim::AddedThisFrame, Victim::SecondRound}) {
        SCOPED_TRACE(static_cast<int>(victim));
        World::Reset();
        // Survivors on both sides of the victims in creation order, in every list the frame keeps.
        Object* off = Object::Create("off");
        off->SetActive(false);
        auto* first = Object::Create("first")->AddComponent<Recorder>("first");
        auto* firstWaiting = off->AddComponent<Recorder>("firstWaiting");
        // Filled in by the case below but run only after the first frame, when the lists have
        // sorted out started and waiting components.
        std::function<void()> kill;
        switch (victim) {
            case Victim::StartedAlone: {
                auto* v = Object::Create("v")->AddComponent<Recorder>("v");
                // Destroys the component alone; its object stays behind, empty.
                kill = [v] { Object::Destroy(v); };
                break;
            }
            case Victim::StartedWithItsObject: {
                // Overrides LateUpdate only, so it has to leave one per-frame list and must not
                // disturb the two it was never in.
                auto* v = Object::Create("v")->AddComponent<LateOnly>();
                kill = [v] { Object::Destroy(&v->object()); };
                break;
            }
            case Victim::CallLessWithItsParent: {
                Object* parent = Object::Create("vp");
                parent->AddComponent<Recorder>("vp");
                // The child's component overrides nothing and so sits in the list of all
                // components but in none of the per-frame lists.
                Object::Create("vc", &parent->transform())->AddComponent<Plain>();
                kill = [parent] { Object::Destroy(parent); };
                break;
            }
            case Victim::LookedAtWhileInactive: {
                Object* v = Object::Create("v", &off->transform());
                // Under an inactive parent it is never woken or started, so it must be taken out
                // from among the waiting ones.
                v->AddComponent<Recorder>("v");
                kill = [v] { Object::Destroy(v); };
                break;
            }
            case Victim::AddedThisFrame:
                // Made and destroyed between two frames, so no frame has looked at it when it
                // dies.
                kill = [] { Object::Destroy(Object::Create("v")->AddComponent<Recorder>("v")); };
                break;
            case Victim::SecondRound: {
                auto* t = Object::Create("t")->AddComponent<TakesAnotherAlong>();
                // Not destroyed by the test directly: it goes when the OnDestroy of `t` asks for
                // it.
                t->other = off->AddComponent<Recorder>("v");
                kill = [t] { Object::Destroy(&t->object()); };
                break;
            }
        }
        auto* last = Object::Create("last")->AddComponent<LateOnly>();
        auto* lastWaiting = off->AddComponent<Recorder>("lastWaiting");
        World::Frame(0.02f);  // starts the active ones and looks at the waiting ones
        kill();
        World::Frame(0.02f);
        const detail::WorldState& s = detail::State();
        using List = std::vector<Component*>;
        // The same survivors are expected for all six victims, in the order they were attached.
        EXPECT_EQ(s.components, (List{first, firstWaiting, last, lastWaiting}));
        EXPECT_EQ(s.unstarted, (List{firstWaiting, lastWaiting}));
        // Both waiting components were looked at in the first frame. If a removed victim were
        // still counted here, a later newcomer would be taken for one already looked at.
        EXPECT_EQ(s.unstartedLooked, 2u);
        // `last` overrides LateUpdate alone, so it is missing from lists 0 and 1 and present in
        // list 2. The waiting ones are listed although they have not started.
        EXPECT_EQ(s.frameCallers[0], (List{first, firstWaiting, lastWaiting}));
        EXPECT_EQ(s.frameCallers[1], (List{first, firstWaiting, lastWaiting}));
        EXPECT_EQ(s.frameCallers[2], (List{first, firstWaiting, last, lastWaiting}));
        Take();
        // Shows that the lists still work and do not just look right: each waiting component
        // starts once when its object comes on.
        off->SetActive(true);
        World::Frame(0.02f);
        const Calls got = Take();
        EXPECT_EQ(std::count(got.begin(), got.end(), "firstWaiting.Start"), 1);
        EXPECT_EQ(std::count(got.begin(), got.end(), "lastWaiting.Start"), 1);
    }
}

TEST_F(WorldTest, ComponentsAttachedOutOfCreationOrderAreDestroyedInAttachOrder) {
    auto* before = Object::Create("before")->AddComponent<Recorder>("before");
    auto* outer = Object::Create("outer")->AddComponent<MakesOneFirst>();
    auto* after = Object::Create("after")->AddComponent<Recorder>("after");
    auto* keep = Object::Create("keep")->AddComponent<Recorder>("keep");
    World::Frame(0.02f);
    Take();
    // Destroyed in an order that is neither the one of creation nor that of attaching. The vector
    // is filled before the loop begins, so outer->inner is read while `outer` is still alive.
    for (Component* c : std::vector<Component*>{after, outer, before, outer->inner}) Object::Destroy(&c->object());
    World::Frame(0.0f);
    // Removal goes by attach order, which puts inner before the outer that made it. The doomed
    // components get no Update in this frame, and a frame of no length has no step for `keep`.
    EXPECT_EQ(Take(), (Calls{"keep.Update", "keep.LateUpdate", "before.OnDisable", "before.OnDestroy", "inner.OnDisable",
                             "inner.OnDestroy", "outer.OnDisable", "outer.OnDestroy", "after.OnDisable", "after.OnDestroy"}));
    EXPECT_EQ(detail::State().components, (std::vector<Component*>{keep}));
    EXPECT_EQ(detail::State().frameCallers[1], (std::vector<Component*>{keep}));
}
