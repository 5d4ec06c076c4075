// The whole game against bare physics, and the memory of headless matches.
//
// The match side is the headless runner's own mode-1 match (boot, menu, match, result screen),
// played in this process with the runner's driver wrapped in a stopwatch: the time between two
// of its calls is one whole frame of the match (its physics step, every character's body and
// brain, the balls, the match rules and the HUD logic). While it plays, the physics world is
// counted every few seconds: ragdolls, rigid bodies, joints, the floor's pieces.
//
// The bare side is a physics world with the same bodies and constraints and nothing else: as
// many ragdolls as the match had, each made from the ragdoll template and its ball and then
// stripped of every component that is not a rigid body, a collider or a joint; any other
// moving body of the match as a sphere of its mass; a copy of the match's floor pieces; the
// match's layer matrix, the same fixed step through the same frame loop. Its ragdolls have no
// drive and fall where they stand, which is the physics a body pays for whatever it does.
//
// The plain side is the bare world again, copied into a Bullet world of its own and stepped by
// Bullet alone (see PlainWorld): what Bullet needs for the same bodies, joints and floor.
//
// The sides run in alternate rounds (match, bare, plain, match, bare, plain, ...), the bare and
// plain sides as many steps as the match took, so that a slow patch of the machine hits all
// alike; each figure is the best of its rounds, as noise only ever slows a run down.
//
// Figures:
//   match_steps_per_s, bare_steps_per_s   physics steps per wall second of each side
//   match_over_bare                       time per match step ÷ time per bare step (the game's
//                                         cost over bare physics; 1.3 is "the game adds 30 %")
//   plain_steps_per_s, match_over_plain   the plain side's steps per wall second; time per match
//                                         step ÷ time per plain step
//   bare_over_plain                       our layer over Bullet alone for the same world
//   match_physics_share                   of a match step, the share spent in the physics world's
//                                         steps and contact calls (the rest is game code)
//   match_game_per_wall, bare_game_per_wall  game seconds per wall second: the whole match from
//                                         the menu's start to the result screen's claim, and
//                                         the bare world
//   plain_threaded_over_plain             the plain world stepped as Bullet's threaded world,
//                                         over the plain world (with the scheduler and threads run)
//   work_joint_rows_per_step, work_contact_points_per_step, work_narrow_pairs_per_step
//                                         in one more, untimed match: the joints' solver rows, the
//                                         contact points held and the pairs reaching the narrow
//                                         phase per step, and per pair of shape kinds the narrow
//                                         phase's calls, touching pairs and milliseconds
//                                         (work_narrow_*), with work_narrow_share of the match
//   match_slow_disk_over_normal           the wall time of the same seeded mode-1 match, from the
//                                         runner's call until its saves are on disk, with every
//                                         fsync of our file layer delayed 100 ms (its sync hook
//                                         sleeps, as slow phone storage does), over the same match
//                                         with no delay; both in alternate rounds (with
//                                         match_normal_disk_s and match_slow_disk_s)
//   match_peak_rss_mb                     VmHWM after the first headless match of the process
//   rss_growth_10_matches_mb              VmRSS after the tenth of ten back-to-back matches
//                                         minus VmRSS after the second
// and the counts both sides stepped, so a reader can see they are the same world.
//
// usage: bench_match [--rounds N] [--memory-matches N] [--clock SECONDS] [--frame-thread-saves 1]
//   --clock shortens every match's clock (a quick look; the figures are for the full clock).
//   --frame-thread-saves 1 leaves the saved-file writer stopped, so every save is written on the
//   frame thread (the way to compare with the writer).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <thread>
#include <memory>
#include <optional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include <unistd.h>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcherMt.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolverMt.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorldMt.h>
#include <LinearMath/btThreads.h>

#include "characters/Ragdoll.h"
#include "characters/RagdollTemplates.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Component.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Joint.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "match/GameController.h"
#include "scenes/BrainDriver.h"
#include "scenes/HeadlessMatch.h"
#include "scenes/LayerMatrix.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vector3;
constexpr float kStep = 0.02f;
constexpr int kCensusEvery = 250;  // steps: every five seconds of play
constexpr int kThreads = 4;        // threads asked of Bullet's task scheduler for its threaded world

/// One piece of the match's floor, as the bare world copies it.
struct FloorPiece {
    std::shared_ptr<const engine::PhysicsMesh> mesh;
    Vector3 position;
    engine::Quaternion rotation;
    int layer = 0;
    std::shared_ptr<engine::PhysicMaterial> material;
};

/// What the physics world of the match held at one moment.
struct Census {
    int ragdolls = 0;
    int rigidbodies = 0;  ///< active, kinematic ones included
    int joints = 0;       ///< active
    std::vector<Vector3> ragdollPlaces;  ///< each ragdoll's ball
    std::vector<float> otherMasses;      ///< moving bodies that belong to no ragdoll
    std::vector<Vector3> otherPlaces;
    int kinematicOthers = 0;
    std::vector<FloorPiece> floor;
};

bool IsActive(const engine::Component* c) { return c->enabled() && c->object().activeInHierarchy(); }

Census TakeCensus() {
    Census c;
    std::vector<const engine::Rigidbody*> ragdollBodies;
    for (tumble::Ragdoll* r : engine::World::FindAll<tumble::Ragdoll>()) {
        ++c.ragdolls;
        for (const tumble::BodyEntity* part : r->Segments())
            if (part->rigidbody) ragdollBodies.push_back(part->rigidbody.Get());
        if (const engine::Rigidbody* ball = r->partBall.rigidbody.Get()) {
            ragdollBodies.push_back(ball);
            c.ragdollPlaces.push_back(ball->object().transform().position());
        }
    }
    for (engine::Rigidbody* rb : engine::World::FindAll<engine::Rigidbody>()) {
        if (!IsActive(rb)) continue;
        ++c.rigidbodies;
        if (std::find(ragdollBodies.begin(), ragdollBodies.end(), rb) != ragdollBodies.end()) continue;
        if (rb->isKinematic()) {
            ++c.kinematicOthers;
            continue;
        }
        c.otherMasses.push_back(rb->mass());
        c.otherPlaces.push_back(rb->object().transform().position());
    }
    for (engine::Joint* j : engine::World::FindAll<engine::Joint>())
        if (IsActive(j)) ++c.joints;
    for (engine::MeshCollider* m : engine::World::FindAll<engine::MeshCollider>()) {
        if (!IsActive(m) || m->isTrigger() || !m->object().CompareTag(tumble::names::kTagGround)) continue;
        const engine::Transform& t = m->object().transform();
        c.floor.push_back({m->sharedMesh(), t.position(), t.rotation(), m->object().layer(), m->sharedMaterial()});
    }
    return c;
}

/// The runner's driver with a stopwatch around it: sums the wall time between its calls (one
/// frame of the match each) and counts the world every kCensusEvery calls, off the clock.
class TimingDriver : public tumble::PlayerDriver {
public:
    explicit TimingDriver(tumble::PlayerDriver& inner) : inner_(inner) {}
    void BeginMatch(tumble::GameController& game) override {
        last_.reset();
        inner_.BeginMatch(game);
    }
    void Step(tumble::GameController& game, float dt) override {
        const Clock::time_point now = Clock::now();
        if (last_) {
            seconds += std::chrono::duration<double>(now - *last_).count();
            steps += engine::World::lastFrameTimings().steps;
            physicsSeconds += engine::World::lastFrameTimings().stepHookSeconds;
        }
        if (++calls_ % kCensusEvery == 0) censuses.push_back(TakeCensus());
        last_ = Clock::now();
        inner_.Step(game, dt);
    }

    double seconds = 0;
    double physicsSeconds = 0;  ///< of `seconds`, inside the physics world's steps and contact calls
    int64_t steps = 0;
    std::vector<Census> censuses;

private:
    tumble::PlayerDriver& inner_;
    std::optional<Clock::time_point> last_;
    int64_t calls_ = 0;
};

/// The driver the game's own `--headless --match` uses, so the benchmark plays the match the
/// command plays.
std::unique_ptr<tumble::PlayerDriver> GameDriver() { return std::make_unique<tumble::BrainDriver>(); }

/// A fresh process's start for every match run: class-wide state and the save folder wiped.
void FreshStart(const std::filesystem::path& save) {
    engine::Files::DrainWrites();  // the last run's saves land before their folder goes
    engine::World::Reset();
    tumble::ClassStatics::ResetAll();
    std::filesystem::remove_all(save);
    std::filesystem::create_directories(save);
    engine::Files::SetWritableDir(save.string());
}

struct MatchRound {
    double stepSeconds = 0;    ///< per match step
    double physicsShare = 0;   ///< of a match step, the physics world's steps and contact calls
    double gamePerWall = 0;    ///< of the whole match
    int64_t steps = 0;         ///< match steps timed
    Census census;             ///< the median count of the match's world
    bool ok = false;
};

MatchRound RunMatchRound(const std::filesystem::path& save, int clock) {
    FreshStart(save);
    tumble::GameController::clockOverride = clock;
    std::unique_ptr<tumble::PlayerDriver> game = GameDriver();
    TimingDriver timed(*game);
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.seed = 1;
    const std::vector<tumble::MatchOutcome> out = tumble::RunHeadlessMatches(settings, timed);
    MatchRound r;
    if (out.size() != 1 || !out[0].ended || timed.steps == 0 || timed.censuses.empty()) {
        std::fprintf(stderr, "bench_match: the match did not end: %s\n", out.empty() ? "no outcome" : out[0].reason.c_str());
        return r;
    }
    r.stepSeconds = timed.seconds / static_cast<double>(timed.steps);
    r.physicsShare = timed.physicsSeconds / timed.seconds;
    r.gamePerWall = static_cast<double>(out[0].steps) * kStep / out[0].wallSeconds;
    r.steps = timed.steps;
    std::vector<Census>& all = timed.censuses;
    std::sort(all.begin(), all.end(), [](const Census& a, const Census& b) { return a.rigidbodies < b.rigidbodies; });
    r.census = all[all.size() / 2];
    r.ok = true;
    return r;
}

/// Wall seconds of one seeded mode-1 match through the runner, until its saves are on disk; with
/// `slowDisk` every fsync of the file layer first sleeps 100 ms. Negative when the match failed.
double RunDiskRound(const std::filesystem::path& save, int clock, bool slowDisk) {
    FreshStart(save);
    tumble::GameController::clockOverride = clock;
    if (slowDisk) engine::Files::SetSyncHook([] { std::this_thread::sleep_for(std::chrono::milliseconds(100)); });
    std::unique_ptr<tumble::PlayerDriver> game = GameDriver();
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.seed = 1;
    const Clock::time_point begin = Clock::now();
    const std::vector<tumble::MatchOutcome> out = tumble::RunHeadlessMatches(settings, *game);
    engine::Files::DrainWrites();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    engine::Files::SetSyncHook(nullptr);
    if (out.size() != 1 || !out[0].ended) {
        std::fprintf(stderr, "bench_match: the disk round's match did not end\n");
        return -1;
    }
    return seconds;
}

/// What Bullet is asked per step in one more, untimed, match: the solver rows of the joints (each
/// joint's own count for the step), the contact points its manifolds hold, and the pairs that
/// reach the narrow phase, with the time and the touching pairs of each pair of shape kinds.
struct BulletWork {
    struct Shapes {
        int64_t calls = 0, touching = 0;
        double seconds = 0;
    };
    int64_t steps = 0, jointRows = 0, contactPoints = 0, narrowCalls = 0;
    double wallSeconds = 0;
    std::map<std::string, Shapes> byShapes;  ///< "box_hull", "capsule_sphere", ...
};

BulletWork* gWork = nullptr;

const char* ShapeKind(int type) {
    switch (type) {
        case BOX_SHAPE_PROXYTYPE: return "box";
        case SPHERE_SHAPE_PROXYTYPE: return "sphere";
        case CAPSULE_SHAPE_PROXYTYPE: return "capsule";
        case CONVEX_HULL_SHAPE_PROXYTYPE: return "hull";
        case COMPOUND_SHAPE_PROXYTYPE: return "compound";
        default: return "other";
    }
}

/// Bullet's own narrow phase, timed and counted by the two shapes' kinds.
void CountingNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    std::string ka = ShapeKind(a->getCollisionShape()->getShapeType());
    std::string kb = ShapeKind(b->getCollisionShape()->getShapeType());
    if (kb < ka) std::swap(ka, kb);
    const Clock::time_point begin = Clock::now();
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    BulletWork::Shapes& s = gWork->byShapes[ka + "_" + kb];
    s.seconds += std::chrono::duration<double>(Clock::now() - begin).count();
    ++s.calls;
    ++gWork->narrowCalls;
    if (!pair.m_algorithm) return;
    btManifoldArray manifolds;
    pair.m_algorithm->getAllContactManifolds(manifolds);
    for (int i = 0; i < manifolds.size(); ++i)
        if (manifolds[i]->getNumContacts() > 0) {
            ++s.touching;
            break;
        }
}

/// The runner's driver, counting Bullet's work after each frame's step.
class WorkDriver : public tumble::PlayerDriver {
public:
    explicit WorkDriver(tumble::PlayerDriver& inner) : inner_(inner) {}
    void BeginMatch(tumble::GameController& game) override { inner_.BeginMatch(game); }
    void Step(tumble::GameController& game, float dt) override {
        // The world is made anew with each scene: hook whichever dispatcher steps now.
        btDiscreteDynamicsWorld& world = engine::physics_detail::DynamicsWorld();
        static_cast<btCollisionDispatcher*>(world.getDispatcher())->setNearCallback(&CountingNearCallback);
        if (engine::World::lastFrameTimings().steps > 0) {
            ++gWork->steps;
            for (int i = 0; i < world.getNumConstraints(); ++i) {
                btTypedConstraint* c = world.getConstraint(i);
                if (!c->isEnabled()) continue;
                btTypedConstraint::btConstraintInfo1 rows;
                c->getInfo1(&rows);
                gWork->jointRows += rows.m_numConstraintRows;
            }
            btDispatcher& d = *world.getDispatcher();
            for (int i = 0; i < d.getNumManifolds(); ++i) gWork->contactPoints += d.getManifoldByIndexInternal(i)->getNumContacts();
        }
        inner_.Step(game, dt);
    }

private:
    tumble::PlayerDriver& inner_;
};

BulletWork RunWorkRound(const std::filesystem::path& save, int clock) {
    BulletWork work;
    gWork = &work;
    FreshStart(save);
    tumble::GameController::clockOverride = clock;
    std::unique_ptr<tumble::PlayerDriver> game = GameDriver();
    WorkDriver counted(*game);
    tumble::HeadlessMatchSettings settings;
    settings.mode = 1;
    settings.seed = 1;
    const std::vector<tumble::MatchOutcome> out = tumble::RunHeadlessMatches(settings, counted);
    work.wallSeconds = out.empty() ? 0 : out[0].wallSeconds;
    gWork = nullptr;
    return work;
}

/// Keeps only what the physics world steps: rigid bodies, colliders and joints.
void StripToPhysics() {
    for (engine::Component* c : engine::World::LiveComponents()) {
        if (dynamic_cast<engine::Rigidbody*>(c) || dynamic_cast<engine::Collider*>(c) || dynamic_cast<engine::Joint*>(c))
            continue;
        engine::Object::Destroy(c);
    }
}

struct BareWorld {
    int rigidbodies = 0;
    int joints = 0;
    int touchingPairs = 0;  ///< contact manifolds after the first step
};

BareWorld BuildBareWorld(const Census& census) {
    engine::World::Reset();
    tumble::ApplyLayerCollisionMatrix();
    for (const FloorPiece& p : census.floor) {
        engine::Object* o = engine::Object::Create("Floor");
        o->SetLayer(p.layer);
        o->transform().SetPositionAndRotation(p.position, p.rotation);
        auto* collider = o->AddComponent<engine::MeshCollider>();
        collider->SetConvex(true);
        collider->SetSharedMesh(p.mesh);
        collider->SetSharedMaterial(p.material);
    }
    std::vector<engine::Rigidbody*> hands;
    for (const Vector3& at : census.ragdollPlaces) {
        engine::Object* ball = tumble::CreateBoundRagdoll(at);
        if (auto* ragdoll = ball->GetComponentInChildren<tumble::Ragdoll>())
            if (engine::Rigidbody* hand = ragdoll->partRightHand.rigidbody.Get()) hands.push_back(hand);
    }
    // The joints of the match beyond its ragdolls' own (a ball in a hand) hold a body to a hand.
    int spareJoints = census.joints;
    for (engine::Joint* j : engine::World::FindAll<engine::Joint>()) spareJoints -= IsActive(j) ? 1 : 0;
    auto addBody = [&](const Vector3& at, float mass) {
        engine::Object* o = engine::Object::Create("Body");
        const bool held = spareJoints > 0 && !hands.empty();
        engine::Rigidbody* hand = held ? hands[static_cast<size_t>(spareJoints) % hands.size()] : nullptr;
        o->transform().SetPosition(hand ? hand->object().transform().position() + Vector3(0.0f, 0.3f, 0.0f) : at);
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        o->AddComponent<engine::Rigidbody>()->SetMass(std::max(mass, 0.1f));
        if (hand) {
            o->AddComponent<engine::FixedJoint>()->SetConnectedBody(hand);
            --spareJoints;
        }
    };
    for (size_t i = 0; i < census.otherMasses.size(); ++i) addBody(census.otherPlaces[i], census.otherMasses[i]);
    for (int i = 0; i < census.kinematicOthers; ++i) {
        engine::Object* o = engine::Object::Create("Kinematic");
        o->transform().SetPosition(Vector3(40.0f + 2.0f * static_cast<float>(i), 5.0f, 0.0f));
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.25f);
        o->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    }
    StripToPhysics();
    engine::World::Frame(kStep);  // the stripped components leave at the end of this frame
    BareWorld w;
    for (engine::Rigidbody* rb : engine::World::FindAll<engine::Rigidbody>()) w.rigidbodies += IsActive(rb) ? 1 : 0;
    for (engine::Joint* j : engine::World::FindAll<engine::Joint>()) w.joints += IsActive(j) ? 1 : 0;
    return w;
}

/// Seconds per step of the bare world over `steps` steps.
double RunBareRound(const Census& census, int64_t steps, BareWorld& built) {
    built = BuildBareWorld(census);
    const Clock::time_point begin = Clock::now();
    for (int64_t i = 0; i < steps; ++i) {
        engine::World::Frame(kStep);
        if (i == 0) built.touchingPairs = engine::physics_detail::DynamicsWorld().getDispatcher()->getNumManifolds();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    engine::World::Reset();
    return seconds / static_cast<double>(steps);
}

/// The bare world again, built and stepped with Bullet alone: every body of the bare world with
/// its shape, mass, inertia, damping, freezes and gravity, every joint with its frames, limits and
/// error reduction (the distance limits as their one-row constraint, the springs as the same
/// implicit impulse), every floor piece, the same solver settings, and the layer matrix as
/// collision filter groups. What it leaves to Bullet that our layer does itself: the materials
/// (each object's dynamic friction, averaged by Bullet's combining hook), the pose sync with the
/// objects, the contact reports and the pair filter callback.
//
/// With `threaded`, the same world is Bullet's multi-threaded one: its collision dispatcher,
/// island manager and a pool of solvers, one a thread, under the task scheduler Bullet ships
/// (see kThreads).
struct PlainWorld {
    explicit PlainWorld(bool threaded) {
        if (!threaded) {
            dispatcher = std::make_unique<btCollisionDispatcher>(&config);
            world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), &broadphase, &solver, &config);
            return;
        }
        dispatcher = std::make_unique<btCollisionDispatcherMt>(&config);
        pool = std::make_unique<btConstraintSolverPoolMt>(kThreads);
        world = std::make_unique<btDiscreteDynamicsWorldMt>(dispatcher.get(), &broadphase, pool.get(), nullptr, &config);
    }
    btDefaultCollisionConfiguration config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btConstraintSolverPoolMt> pool;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<std::unique_ptr<btTypedConstraint>> constraints;
    struct Spring {
        btRigidBody* a;
        btRigidBody* b;  ///< null: to a world point
        btVector3 pivotA, pivotB;
        float k, c, minDistance, maxDistance;
    };
    std::vector<Spring> springs;
    int bodies = 0, statics = 0, joints = 0;
    int touchingPairs = 0;  ///< contact manifolds after the first step
    int ignoredPairs = 0;   ///< body pairs switched off one by one
    bool filterFits = true;  ///< the used layers fit in the groups
};

/// Bullet's friction combining for the plain world: our layer's default rule, the average.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

/// Copies the bare world that our layer holds now (built, not stepped) into `plain`. The shapes
/// are shared with our layer's objects, which stay alive (and unstepped) while the plain world
/// runs.
void CopyToPlain(PlainWorld& plain) {
    using namespace engine::physics_detail;
    btDiscreteDynamicsWorld& ours = DynamicsWorld();
    plain.world->getSolverInfo() = ours.getSolverInfo();
    plain.world->setForceUpdateAllAabbs(false);
    plain.world->setGravity(ToBt(engine::Physics::gravity()));

    // Layers in use, packed into 15 bits: bits 0-14 name the layer of a moving object, bits
    // 15-29 the layer of a fixed one (floor pieces and kinematic bodies), so that two fixed
    // objects never pair, as in our layer.
    auto layerOf = [](const btCollisionObject* o) {
        auto* sim = static_cast<const SimObject*>(o->getUserPointer());
        if (!sim) return 0;
        const ColliderImpl* c = sim->kind == SimObject::Kind::Body ? (sim->body->solids.empty() ? nullptr : sim->body->solids[0]) : sim->collider;
        return c ? c->owner->object().layer() & 31 : sim->body->owner->object().layer() & 31;
    };
    std::vector<int> used;
    const btCollisionObjectArray& all = ours.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i)
        if (std::find(used.begin(), used.end(), layerOf(all[i])) == used.end()) used.push_back(layerOf(all[i]));
    constexpr int kBits = 15;
    plain.filterFits = used.size() <= kBits;
    auto slot = [&](int layer) { return static_cast<int>(std::find(used.begin(), used.end(), layer) - used.begin()) % kBits; };
    auto meets = [&](int layer) {
        int m = 0;
        for (int other : used)
            if (!engine::Physics::GetIgnoreLayerCollision(layer, other)) m |= 1 << slot(other);
        return m;
    };

    std::unordered_map<const btRigidBody*, btRigidBody*> copyOf;
    for (int i = 0; i < all.size(); ++i) {
        const btCollisionObject* o = all[i];
        auto* sim = static_cast<const SimObject*>(o->getUserPointer());
        if (!sim || sim->kind == SimObject::Kind::Trigger) continue;  // triggers report, they push nothing
        const int layer = layerOf(o);
        const int m = meets(layer);
        if (const btRigidBody* rb = btRigidBody::upcast(o); rb && sim->kind == SimObject::Kind::Body) {
            const engine::Rigidbody& owner = *sim->body->owner;
            const bool kinematic = owner.isKinematic();
            const btScalar mass = kinematic || rb->getInvMass() == 0 ? 0 : 1 / rb->getInvMass();
            btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(rb->getCollisionShape()), mass > 0 ? rb->getLocalInertia() : btVector3(0, 0, 0));
            info.m_startWorldTransform = rb->getWorldTransform();
            const ColliderImpl* c = sim->body->solids.empty() ? nullptr : sim->body->solids[0];
            info.m_friction = c ? c->owner->EffectiveMaterial().dynamicFriction : 0.6f;
            // Bullet damps v by (1 - d)^dt per step; ours by 1 - dt·drag.
            auto damping = [](float drag) { return 1.0f - std::pow(std::max(0.0f, 1.0f - kStep * drag), 1.0f / kStep); };
            info.m_linearDamping = damping(owner.drag());
            info.m_angularDamping = damping(owner.angularDrag());
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearFactor(rb->getLinearFactor());
            body->setAngularFactor(rb->getAngularFactor());
            body->setActivationState(DISABLE_DEACTIVATION);  // as ours: nothing sleeps
            if (kinematic) body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            if (!owner.useGravity()) body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            const int group = kinematic ? 1 << (kBits + slot(layer)) : 1 << slot(layer);
            plain.world->addRigidBody(body.get(), group, kinematic ? m : m | (m << kBits));
            if (!owner.useGravity()) body->setGravity(btVector3(0, 0, 0));
            copyOf[rb] = body.get();
            ++plain.bodies;
            plain.objects.push_back(std::move(body));
        } else {
            auto fixed = std::make_unique<btCollisionObject>();
            fixed->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
            fixed->setWorldTransform(o->getWorldTransform());
            fixed->setFriction(sim->collider ? sim->collider->owner->EffectiveMaterial().dynamicFriction : 0.6f);
            fixed->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            plain.world->addCollisionObject(fixed.get(), 1 << (kBits + slot(layer)), m);
            ++plain.statics;
            plain.objects.push_back(std::move(fixed));
        }
    }

    // Collider pairs our layer was told to ignore (a ragdoll's own segments), as Bullet's own
    // per-pair switch; a body of several colliders only when all of its pairs are ignored.
    std::vector<std::pair<const BodyImpl*, btRigidBody*>> bodies;
    for (const auto& [from, to] : copyOf) bodies.emplace_back(static_cast<const SimObject*>(from->getUserPointer())->body, to);
    auto ignored = [](const BodyImpl& a, const BodyImpl& b) {
        if (a.solids.empty() || b.solids.empty()) return false;
        for (const ColliderImpl* ca : a.solids)
            for (const ColliderImpl* cb : b.solids)
                if (!Ignores(*ca, cb->id)) return false;
        return true;
    };
    for (size_t i = 0; i < bodies.size(); ++i)
        for (size_t k = i + 1; k < bodies.size(); ++k)
            if (ignored(*bodies[i].first, *bodies[k].first)) {
                bodies[i].second->setIgnoreCollisionCheck(bodies[k].second, true);
                bodies[k].second->setIgnoreCollisionCheck(bodies[i].second, true);
                ++plain.ignoredPairs;
            }

    for (engine::Joint* joint : engine::World::FindAll<engine::Joint>()) {
        const JointImpl* j = joint->impl();
        if (!j || !j->a || j->broken || !copyOf.count(j->a->body.get())) continue;
        btRigidBody* a = copyOf[j->a->body.get()];
        btRigidBody* b = j->b && copyOf.count(j->b->body.get()) ? copyOf[j->b->body.get()] : nullptr;
        ++plain.joints;
        if (joint->kind() == engine::Joint::Kind::Spring) {
            auto& sj = static_cast<engine::SpringJoint&>(*joint);
            plain.springs.push_back({a, b, j->springPivotA, j->springPivotB, std::max(0.0f, sj.spring()), std::max(0.0f, sj.damper()), sj.minDistance(), sj.maxDistance()});
            continue;
        }
        if (auto* six = dynamic_cast<btGeneric6DofSpring2Constraint*>(j->constraint.get())) {
            std::unique_ptr<btGeneric6DofSpring2Constraint> c;
            if (b)
                c = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, six->getFrameOffsetA(), six->getFrameOffsetB(), six->getRotationOrder());
            else  // the world-anchored form holds its one body as body B
                c = std::make_unique<btGeneric6DofSpring2Constraint>(*a, six->getFrameOffsetB(), six->getRotationOrder());
            btVector3 v;
            six->getLinearLowerLimit(v);
            c->setLinearLowerLimit(v);
            six->getLinearUpperLimit(v);
            c->setLinearUpperLimit(v);
            six->getAngularLowerLimit(v);
            c->setAngularLowerLimit(v);
            six->getAngularUpperLimit(v);
            c->setAngularUpperLimit(v);
            for (int axis = 0; axis < 6; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, six->getParam(BT_CONSTRAINT_STOP_ERP, axis), axis);
            plain.world->addConstraint(c.get(), j->ignoresPair);
            plain.constraints.push_back(std::move(c));
        }
        if (auto* limit = dynamic_cast<const MaxDistanceConstraint*>(j->limit.get())) {
            std::unique_ptr<MaxDistanceConstraint> c;
            if (b && !limit->toWorld())
                c = std::make_unique<MaxDistanceConstraint>(*a, *b, limit->pivotA(), limit->pivotB(), limit->limit());
            else
                c = std::make_unique<MaxDistanceConstraint>(*a, limit->pivotA(), limit->pivotB(), limit->limit());
            plain.world->addConstraint(c.get(), j->ignoresPair && !j->constraint);
            plain.constraints.push_back(std::move(c));
        }
    }
}

/// The springs' implicit impulse, as our layer applies it before each step.
void ApplySprings(PlainWorld& plain) {
    for (const PlainWorld::Spring& s : plain.springs) {
        btRigidBody& a = *s.a;
        const btVector3 rA = a.getWorldTransform().getBasis() * s.pivotA;
        const btVector3 rB = s.b ? s.b->getWorldTransform().getBasis() * s.pivotB : btVector3(0, 0, 0);
        const btVector3 pA = a.getCenterOfMassPosition() + rA;
        const btVector3 pB = s.b ? s.b->getCenterOfMassPosition() + rB : s.pivotB;
        const btVector3 d = pB - pA;
        const btScalar dist = d.length();
        if (dist < 1e-6f) continue;
        btScalar x;
        if (dist > s.maxDistance)
            x = dist - s.maxDistance;
        else if (dist < s.minDistance)
            x = dist - s.minDistance;
        else
            continue;
        const btVector3 n = d / dist;
        const btVector3 vB = s.b ? s.b->getVelocityInLocalPoint(rB) : btVector3(0, 0, 0);
        const btScalar vrel = (vB - a.getVelocityInLocalPoint(rA)).dot(n);
        const btVector3 ca = rA.cross(n);
        btScalar invM = a.getInvMass() + ca.dot(a.getInvInertiaTensorWorld() * ca);
        if (s.b) {
            const btVector3 cb = rB.cross(n);
            invM += s.b->getInvMass() + cb.dot(s.b->getInvInertiaTensorWorld() * cb);
        }
        if (invM <= 0) continue;
        const btScalar vNew = (vrel - kStep * invM * s.k * x) / (1 + kStep * invM * (s.c + kStep * s.k));
        const btScalar impulse = (vrel - vNew) / invM;
        a.applyImpulse(n * impulse, rA);
        if (s.b) s.b->applyImpulse(-n * impulse, rB);
    }
}

/// Every moving body's pose and velocities, bit for bit, folded into one number: two runs of the
/// same world that end with the same sum ended in the same state.
uint64_t StateSum(const btDiscreteDynamicsWorld& world) {
    uint64_t sum = 1469598103934665603ull;
    auto fold = [&sum](const btVector3& v) {
        for (int i = 0; i < 3; ++i) {
            uint32_t bits;
            const float f = v[i];
            std::memcpy(&bits, &f, sizeof bits);
            sum = (sum ^ bits) * 1099511628211ull;
        }
    };
    const btCollisionObjectArray& all = world.getCollisionObjectArray();
    for (int i = 0; i < all.size(); ++i) {
        const btRigidBody* rb = btRigidBody::upcast(all[i]);
        if (!rb || rb->getInvMass() == 0) continue;
        const btTransform& t = rb->getWorldTransform();
        fold(t.getOrigin());
        for (int row = 0; row < 3; ++row) fold(t.getBasis()[row]);
        fold(rb->getLinearVelocity());
        fold(rb->getAngularVelocity());
    }
    return sum;
}

/// Seconds per step of the plain world over `steps` steps; `threaded` steps Bullet's
/// multi-threaded world instead. `sum` gets the world's StateSum after the last step.
double RunPlainRound(const Census& census, int64_t steps, bool threaded, PlainWorld*& counted, uint64_t& sum) {
    BuildBareWorld(census);
    static PlainWorld* last = nullptr;
    delete last;
    last = new PlainWorld(threaded);
    CopyToPlain(*last);
    // Bullet's global hooks: our layer's child filter off, the average friction on, both back after.
    auto* childPairs = gCompoundChildShapePairCallback;
    auto* childPairs2 = gCompoundCompoundChildShapePairCallback;
    auto* friction = gCalculateCombinedFrictionCallback;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
    gCalculateCombinedFrictionCallback = &AverageFriction;
    const Clock::time_point begin = Clock::now();
    for (int64_t i = 0; i < steps; ++i) {
        ApplySprings(*last);
        last->world->stepSimulation(kStep, 0);
        if (i == 0) last->touchingPairs = last->dispatcher->getNumManifolds();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    sum = StateSum(*last->world);
    gCompoundChildShapePairCallback = childPairs;
    gCompoundCompoundChildShapePairCallback = childPairs2;
    gCalculateCombinedFrictionCallback = friction;
    // The plain world goes before the layer's objects whose shapes it shares.
    for (int i = last->world->getNumConstraints(); i-- > 0;) last->world->removeConstraint(last->world->getConstraint(i));
    for (auto& o : last->objects) last->world->removeCollisionObject(o.get());
    counted = last;
    engine::World::Reset();
    return seconds / static_cast<double>(steps);
}

int Arg(int argc, char** argv, const char* flag, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == flag) return std::atoi(argv[i + 1]);
    return fallback;
}

}  // namespace

/// The best task scheduler Bullet's library offers for its threaded world, with kThreads threads
/// asked of it: its default, then its OpenMP, TBB and PPL ones, then its sequential one (the
/// only one a library built without thread support has).
btITaskScheduler* PickTaskScheduler() {
    btITaskScheduler* scheduler = btCreateDefaultTaskScheduler();
    for (btITaskScheduler* (*get)() : {&btGetOpenMPTaskScheduler, &btGetTBBTaskScheduler, &btGetPPLTaskScheduler, &btGetSequentialTaskScheduler})
        if (!scheduler) scheduler = get();
    scheduler->setNumThreads(kThreads);
    btSetTaskScheduler(scheduler);
    return scheduler;
}

int main(int argc, char** argv) {
    const int rounds = std::max(1, Arg(argc, argv, "--rounds", 3));
    const int memoryMatches = std::max(3, Arg(argc, argv, "--memory-matches", 10));
    const int clock = Arg(argc, argv, "--clock", -1);
    const bool frameThreadSaves = Arg(argc, argv, "--frame-thread-saves", 0) != 0;
    engine::Log::ClearSinks();
    engine::Log::AddStderrSink(engine::LogLevel::Error);
    engine::Files::SetDataDir(TUMBLE_SOURCE_DATA_DIR);
    // A folder of this run's own, so two benches side by side never empty each other's saves.
    const std::filesystem::path save =
        std::filesystem::temp_directory_path() / ("tumble-bench-match-" + std::to_string(::getpid()));
    // As the game does once its folders are set up.
    if (!frameThreadSaves) engine::Files::StartWriter();

    // Memory first, while the process has held nothing bigger than one match.
    FreshStart(save);
    tumble::GameController::clockOverride = clock;
    std::vector<tumble::MatchOutcome> memory;
    {
        std::unique_ptr<tumble::PlayerDriver> game = GameDriver();
        tumble::HeadlessMatchSettings settings;
        settings.mode = 1;
        settings.seed = 1;
        settings.matches = memoryMatches;
        memory = tumble::RunHeadlessMatches(settings, *game);
    }
    const bool memoryOk = static_cast<int>(memory.size()) == memoryMatches && memory.back().ended;
    if (!memoryOk) std::fprintf(stderr, "bench_match: the back-to-back matches stopped after %zu\n", memory.size());

    btITaskScheduler* scheduler = PickTaskScheduler();
    const double inf = std::numeric_limits<double>::infinity();
    double matchStep = inf, bareStep = inf, plainStep = inf, threadedStep = inf, matchGamePerWall = 0, physicsShare = 0;
    PlainWorld* plain = nullptr;
    PlainWorld* threaded = nullptr;
    bool sameState = true;  ///< the threaded world ended every round where the plain one did
    Census census;
    BareWorld built;
    int64_t steps = 0;
    // Match and bare world in strict turns (match, bare, match, bare, ...), so a slow patch of the
    // machine falls on both; each bare round copies the world of the match before it.
    auto matchRound = [&] {
        const MatchRound m = RunMatchRound(save, clock);
        if (!m.ok) return false;
        if (m.stepSeconds < matchStep) physicsShare = m.physicsShare;
        matchStep = std::min(matchStep, m.stepSeconds);
        matchGamePerWall = std::max(matchGamePerWall, m.gamePerWall);
        census = m.census;
        steps = m.steps;
        return true;
    };
    if (!matchRound()) return 1;
    for (int r = 0; r < rounds; ++r) {
        bareStep = std::min(bareStep, RunBareRound(census, steps, built));
        uint64_t plainSum = 0, threadedSum = 0;
        plainStep = std::min(plainStep, RunPlainRound(census, steps, false, plain, plainSum));
        threadedStep = std::min(threadedStep, RunPlainRound(census, steps, true, threaded, threadedSum));
        sameState = sameState && plainSum == threadedSum;
        if (r + 1 < rounds && !matchRound()) return 1;
    }
    // The same match on a normal and on a slow disk, in turns.
    double normalDisk = inf, slowDisk = inf;
    for (int r = 0; r < rounds; ++r) {
        const double normal = RunDiskRound(save, clock, false);
        const double slow = RunDiskRound(save, clock, true);
        if (normal < 0 || slow < 0) return 1;
        normalDisk = std::min(normalDisk, normal);
        slowDisk = std::min(slowDisk, slow);
    }
    const BulletWork work = RunWorkRound(save, clock);
    engine::Files::StopWriter();
    tumble::ClassStatics::ResetAll();
    std::filesystem::remove_all(save);

    std::printf("match_ragdolls=%d\n", census.ragdolls);
    std::printf("match_rigidbodies=%d\n", census.rigidbodies);
    std::printf("bare_rigidbodies=%d\n", built.rigidbodies);
    std::printf("plain_rigidbodies=%d\n", plain ? plain->bodies : 0);
    std::printf("match_joints=%d\n", census.joints);
    std::printf("bare_joints=%d\n", built.joints);
    std::printf("plain_joints=%d\n", plain ? plain->joints : 0);
    std::printf("plain_fixed_objects=%d\n", plain ? plain->statics : 0);
    std::printf("plain_ignored_pairs=%d\n", plain ? plain->ignoredPairs : 0);
    if (plain && !plain->filterFits) std::printf("plain_filter_fits=0\n");
    std::printf("floor_pieces=%zu\n", census.floor.size());
    std::printf("bare_manifolds_step_1=%d\n", built.touchingPairs);
    std::printf("plain_manifolds_step_1=%d\n", plain ? plain->touchingPairs : 0);
    std::printf("steps_per_round=%lld\n", static_cast<long long>(steps));
    std::printf("match_steps_per_s=%.0f\n", 1.0 / matchStep);
    std::printf("bare_steps_per_s=%.0f\n", 1.0 / bareStep);
    std::printf("plain_steps_per_s=%.0f\n", 1.0 / plainStep);
    std::printf("match_over_bare=%.3f\n", matchStep / bareStep);
    std::printf("match_over_plain=%.3f\n", matchStep / plainStep);
    std::printf("bare_over_plain=%.3f\n", bareStep / plainStep);
    std::printf("plain_task_scheduler=%s\n", scheduler->getName());
    std::printf("plain_threads_asked=%d\n", kThreads);
    std::printf("plain_threads_run=%d\n", scheduler->getNumThreads());
    std::printf("plain_threaded_over_plain=%.3f\n", threadedStep / plainStep);
    std::printf("plain_threaded_same_state=%d\n", sameState ? 1 : 0);
    std::printf("match_physics_share=%.3f\n", physicsShare);
    if (work.steps > 0) {
        const double n = static_cast<double>(work.steps);
        std::printf("work_steps=%lld\n", static_cast<long long>(work.steps));
        std::printf("work_joint_rows_per_step=%.1f\n", static_cast<double>(work.jointRows) / n);
        std::printf("work_contact_points_per_step=%.1f\n", static_cast<double>(work.contactPoints) / n);
        std::printf("work_narrow_pairs_per_step=%.1f\n", static_cast<double>(work.narrowCalls) / n);
        double narrow = 0;
        for (const auto& [kinds, w] : work.byShapes) {
            narrow += w.seconds;
            std::printf("work_narrow_calls_%s=%lld\n", kinds.c_str(), static_cast<long long>(w.calls));
            std::printf("work_narrow_touching_%s=%lld\n", kinds.c_str(), static_cast<long long>(w.touching));
            std::printf("work_narrow_ms_%s=%.1f\n", kinds.c_str(), w.seconds * 1000.0);
        }
        if (work.wallSeconds > 0) std::printf("work_narrow_share=%.3f\n", narrow / work.wallSeconds);
    }
    std::printf("match_saves_on=%s\n", frameThreadSaves ? "frame_thread" : "writer_thread");
    std::printf("match_normal_disk_s=%.2f\n", normalDisk);
    std::printf("match_slow_disk_s=%.2f\n", slowDisk);
    std::printf("match_slow_disk_over_normal=%.3f\n", slowDisk / normalDisk);
    std::printf("match_game_per_wall=%.1f\n", matchGamePerWall);
    std::printf("bare_game_per_wall=%.1f\n", kStep / bareStep);
    std::printf("plain_game_per_wall=%.1f\n", kStep / plainStep);
    if (memoryOk) {
        std::printf("match_peak_rss_mb=%.1f\n", memory.front().peakRssMB);
        std::printf("rss_after_match_2_mb=%.1f\n", memory[1].rssMB);
        std::printf("rss_after_match_%d_mb=%.1f\n", memoryMatches, memory.back().rssMB);
        std::printf("rss_growth_%d_matches_mb=%.2f\n", memoryMatches, memory.back().rssMB - memory[1].rssMB);
    }
    return memoryOk ? 0 : 1;
}
