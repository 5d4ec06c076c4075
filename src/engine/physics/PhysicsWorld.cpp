// The physics world: Bullet objects, the per-step pipeline, filtering, materials and contacts.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SpringJoint.h"

namespace engine::physics_detail {
namespace {

constexpr const char* kTag = "Physics";
constexpr float kTeleportDistance2 = 1e-8f;  // (0.1 mm)²
constexpr float kTeleportAngle = 1e-6f;      // 1 - |q·q'| of unit quaternions (about 0.16°)

uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

/// Pair key to a step pair's index, for one step at a time: open addressing over an array that
/// is kept between steps and emptied by moving to the next generation, so a step allocates
/// nothing once the array has grown to the number of touching pairs.
class StepIndex {
public:
    void Clear() {
        if (++generation_ == 0) {  // wrapped: forget every entry for real
            for (Slot& slot : slots_) slot.generation = 0;
            generation_ = 1;
        }
        count_ = 0;
    }
    /// The index stored for `key`, or stores `index` for it; second: whether it was stored now.
    std::pair<size_t, bool> FindOrAdd(uint64_t key, size_t index) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.generation != generation_) {
                slot = {key, index, generation_};
                ++count_;
                return {index, true};
            }
            if (slot.key == key) return {slot.index, false};
        }
    }

private:
    struct Slot {
        uint64_t key = 0;
        size_t index = 0;
        uint32_t generation = 0;
    };
    static size_t Hash(uint64_t key) { return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32); }
    void Grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        const uint32_t live = generation_;
        count_ = 0;
        for (const Slot& slot : old)
            if (slot.generation == live) FindOrAdd(slot.key, slot.index);
    }
    std::vector<Slot> slots_;
    uint32_t generation_ = 1;
    size_t count_ = 0;
};

/// Generation of the pair switches: a world reset moves to the next one, which empties every
/// collider's list of ignored partners (colliders outlive worlds that were reset around them).
uint32_t& IgnoreGeneration() {
    static uint32_t generation = 1;
    return generation;
}

bool ObjectsMayCollide(const btCollisionObject* o0, const btCollisionObject* o1);
void ApplyMaterials();

/// Broadphase groups. Rigid bodies are in a group of their own that their mask leaves out. Pairs
/// are filtered by PairFilter, which ignores the groups, and queries ask with the default group,
/// so both still meet every body; what the groups decide is a fast body's continuous-collision
/// sweep, which Bullet filters by them: it meets the still scenery only. A sweep that met
/// another moving body, or a neighbour in the body's own ragdoll, would end the move where that
/// body stood, while the joints pulling the part on kept adding to a velocity it never used.
constexpr int kBodyGroup = btBroadphaseProxy::CharacterFilter;
constexpr int kBodyMask = btBroadphaseProxy::AllFilter ^ kBodyGroup;

/// Bullet's world with the engine's material combining run just before every solve.
class SimWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void solveConstraints(btContactSolverInfo& info) override {
        ApplyMaterials();
        btDiscreteDynamicsWorld::solveConstraints(info);
    }
};

/// The whole collision filter, applied when Bullet's broadphase finds a pair: pairs that may not
/// collide never become pairs (no manifold, no narrow phase, no per-step check). Whenever an
/// input of the filter changes (layer matrix, layers, pair switches, joints, detectCollisions),
/// the pairs are filtered again before the next step (Refilter).
struct PairFilter : btOverlapFilterCallback {
    btOverlappingPairCache* pairs = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // The broadphase asks again for every pair it still finds overlapping, and a pair it
        // already holds stays whatever the answer (only Refilter drops pairs): it needs no test.
        if (pairs && pairs->findPair(p0, p1)) return true;
        return ObjectsMayCollide(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                 static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

/// The objects whose components get one side's contact calls (the collider's object and its
/// rigidbody's object when that is another one), with the number of components each had when
/// the dispatch began: components added by a contact call get no call of the same dispatch.
struct Receivers {
    Object* objects[2] = {nullptr, nullptr};
    size_t counts[2] = {0, 0};
};

enum class Phase : uint8_t { Enter, Stay, Exit };

struct StepPair {
    ColliderImpl* a;
    ColliderImpl* b;
    bool trigger;
    Phase phase = Phase::Stay;
    std::vector<ContactPoint> points;  // normals toward a
    Vector3 impulseOnA{0.0f};
    Vector3 velocityOfBOnA{0.0f};  ///< velocity of b's body relative to a's at the start of the step
    Receivers toA, toB;
};

struct PairState {
    Handle<Collider> a, b;
    bool trigger = false;
    uint32_t seen = 0;
};

/// A pair that stopped touching in this step, with the receivers of its exit calls.
struct GonePair {
    PairState state;
    Receivers toA, toB;
};

struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers = true;
    uint32_t layerMask[32];
    Settings() { std::fill(std::begin(layerMask), std::end(layerMask), 0xffffffffu); }
};

struct State {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    SimWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    Settings settings;
    std::vector<BodyImpl*> bodies;      // parents before children
    std::vector<ColliderImpl*> statics;  // static colliders and static triggers
    std::vector<JointImpl*> joints;
    int hookId = 0;
    bool listening = false;
    bool inDispatch = false;
    bool aabbsStale = false;
    bool refilter = false;  ///< an input of the collision filter changed since the last step
    uint32_t pass = 0;      ///< counts passes over the bodies (pose stamps)
    bool orderDirty = false;
    std::vector<std::function<void()>> deferred;
    std::unordered_map<uint64_t, PairState> pairs;
    StepIndex stepIndex;
    std::vector<StepPair> stepPairs;
    size_t stepPairCount = 0;
    uint32_t stepCount = 0;
    Collision report;
    std::vector<GonePair> gone;
    uint32_t nextId = 1;
    /// Colliders that have had partners in their ignore list this generation, by id.
    std::unordered_map<uint32_t, ColliderImpl*> ignoring;

    State() {
        world.setGravity(btVector3(0, 0, 0));
        world.setForceUpdateAllAabbs(false);
        world.getPairCache()->setOverlapFilterCallback(&filter);
        filter.pairs = world.getPairCache();
        world.getSolverInfo().m_numIterations = 10;
    }
};

State*& StatePtr() {
    // Never destroyed at exit: components may unregister during static destruction.
    static State* state = new State();
    return state;
}

State& S() { return *StatePtr(); }

bool ChildPairCallback(const btCollisionShape* s0, const btCollisionShape* s1) {
    auto* a = static_cast<const ColliderImpl*>(s0->getUserPointer());
    auto* b = static_cast<const ColliderImpl*>(s1->getUserPointer());
    if (!a || !b) return true;
    return CollidersMayTouch(*a, *b);
}

void Step();

void OnWorldReset() {
    State& s = S();
    ++IgnoreGeneration();
    if (s.bodies.empty() && s.statics.empty() && s.joints.empty()) {
        // Every world gets a fresh simulation: Bullet's broadphase and solver caches and our
        // collider ids would otherwise carry earlier worlds into the next one, and the same seed
        // would stop giving the same match.
        delete StatePtr();
        StatePtr() = new State();
        StatePtr()->listening = true;  // the reset listener stays registered
        return;
    }
    s.hookId = 0;
    s.settings = Settings();
    s.refilter = true;
    s.pairs.clear();
    s.ignoring.clear();  // every ignore list is stale now
    s.deferred.clear();
    s.inDispatch = false;
}

void EnsureHook() {
    State& s = S();
    if (!s.listening) {
        s.listening = true;
        gCompoundChildShapePairCallback = &ChildPairCallback;
        gCompoundCompoundChildShapePairCallback = &ChildPairCallback;
        engine::World::AddResetListener(&OnWorldReset);
    }
    if (s.hookId == 0) s.hookId = engine::World::AddStepHook(&Step);
}

/// Runs `op` now, or after the contact dispatch when called from inside it.
template <class C>
bool Defer(C& component, void (*op)(C&)) {
    State& s = S();
    if (!s.inDispatch) return false;
    Handle<C> h(&component);
    s.deferred.push_back([h, op] {
        if (C* c = h.Get()) op(*c);
    });
    return true;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}

void SortBodies() {
    State& s = S();
    std::stable_sort(s.bodies.begin(), s.bodies.end(), [](const BodyImpl* a, const BodyImpl* b) { return a->depth < b->depth; });
    s.orderDirty = false;
}

btTransform BodyTransform(const BodyImpl& b, const Vector3& objPos, const Quaternion& objRot) {
    return btTransform(ToBt(objRot), b.ComWorld(objPos, objRot));
}

/// Bullet keeps it for the current orientation: its integration updates it, and so does every
/// move of ours (teleports, rebuilds, settings).
const btMatrix3x3& InvInertiaWorld(const btRigidBody& rb) { return rb.getInvInertiaTensorWorld(); }

void PlaceTriggers(BodyImpl& b) {
    const btTransform& tr = b.body->getWorldTransform();
    for (ColliderImpl* t : b.triggers)
        if (t->object) t->object->setWorldTransform(tr * t->inBody);
}

void DropContacts(btCollisionObject* obj) {
    State& s = S();
    if (obj->getBroadphaseHandle())
        s.world.getPairCache()->cleanProxyFromPairs(obj->getBroadphaseHandle(), &s.dispatcher);
}

// ---------------------------------------------------------------------------------------------
// Filtering

bool ObjectsMayCollide(const btCollisionObject* o0, const btCollisionObject* o1) {
    auto* a = static_cast<const SimObject*>(o0->getUserPointer());
    auto* b = static_cast<const SimObject*>(o1->getUserPointer());
    if (!a || !b) return true;
    BodyImpl* ba = a->body;
    BodyImpl* bb = b->body;
    if (ba && ba == bb) return false;
    const bool trigA = a->kind == SimObject::Kind::Trigger;
    const bool trigB = b->kind == SimObject::Kind::Trigger;
    if (a->kind == SimObject::Kind::Body && (!ba->hasShape || !ba->owner->detectCollisions())) return false;
    if (b->kind == SimObject::Kind::Body && (!bb->hasShape || !bb->owner->detectCollisions())) return false;
    if (trigA || trigB) {
        if (!ba && !bb) return false;
    } else if (!(ba && ba->dynamic()) && !(bb && bb->dynamic())) {
        return false;
    }
    if (ba && bb && std::find(ba->jointPartners.begin(), ba->jointPartners.end(), bb) != ba->jointPartners.end()) return false;
    const ColliderImpl* ca = a->kind == SimObject::Kind::Body ? (ba->compound ? nullptr : ba->solids[0]) : a->collider;
    const ColliderImpl* cb = b->kind == SimObject::Kind::Body ? (bb->compound ? nullptr : bb->solids[0]) : b->collider;
    if (ca && cb) return CollidersMayTouch(*ca, *cb);
    return true;  // compound bodies: filtered per child
}

// ---------------------------------------------------------------------------------------------
// Materials

Vector3 PointVelocity(const btCollisionObject* obj, const btVector3& point) {
    auto* so = static_cast<const SimObject*>(obj->getUserPointer());
    if (!so || so->kind != SimObject::Kind::Body) return Vector3(0.0f);
    const BodyImpl& b = *so->body;
    if (!b.dynamic()) {
        return ToGlm(b.body->getVelocityInLocalPoint(point - b.body->getCenterOfMassPosition()));
    }
    const Vector3 r = ToGlm(point - b.body->getCenterOfMassPosition());
    return b.startVel + glm::cross(b.startAngVel, r);
}

/// Velocity of a collision object's material at a world point as the solver sees it (after
/// this step's forces).
Vector3 CurrentPointVelocity(const btCollisionObject* obj, const btVector3& point) {
    auto* so = static_cast<const SimObject*>(obj->getUserPointer());
    if (!so || so->kind != SimObject::Kind::Body) return Vector3(0.0f);
    const btRigidBody& rb = *so->body->body;
    return ToGlm(rb.getVelocityInLocalPoint(point - rb.getCenterOfMassPosition()));
}

/// Calls f(body0, body1, point) for every contact point of every manifold, in manifold order.
template <class F>
void ForEachContactPoint(F&& f) {
    State& s = S();
    const int n = s.dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) f(m->getBody0(), m->getBody1(), m->getContactPoint(j));
    }
}

void ApplyMaterials() {
    ForEachContactPoint([](const btCollisionObject* o0, const btCollisionObject* o1, btManifoldPoint& cp) {
        const ColliderImpl* c0 = ColliderOf(o0, cp.m_index0);
        const ColliderImpl* c1 = ColliderOf(o1, cp.m_index1);
        const PhysicMaterial& m0 = c0 ? c0->owner->EffectiveMaterial() : PhysicMaterial::Default();
        const PhysicMaterial& m1 = c1 ? c1->owner->EffectiveMaterial() : PhysicMaterial::Default();
        const float bounce = PhysicMaterial::Combine(m0.bounciness, m1.bounciness, m0.bounceCombine, m1.bounceCombine);
        cp.m_combinedRestitution = 0.0f;
        cp.m_contactPointFlags &= ~BT_CONTACT_FLAG_HAS_CONTACT_ERP;
        // The relative motion matters only to materials whose friction depends on it, and to
        // bounces (most contacts have neither).
        const bool frictionBySpeed = m0.staticFriction != m0.dynamicFriction || m1.staticFriction != m1.dynamicFriction;
        if (!frictionBySpeed && bounce <= 0.0f) {
            cp.m_combinedFriction = PhysicMaterial::Combine(m0.dynamicFriction, m1.dynamicFriction, m0.frictionCombine, m1.frictionCombine);
            return;
        }
        const Vector3 rel = PointVelocity(o0, cp.getPositionWorldOnA()) - PointVelocity(o1, cp.getPositionWorldOnB());
        const Vector3 normal = ToGlm(cp.m_normalWorldOnB);
        const Vector3 tangential = rel - normal * glm::dot(rel, normal);
        const bool sliding = glm::dot(tangential, tangential) > Physics::kStaticFrictionSpeed * Physics::kStaticFrictionSpeed;
        const float f0 = sliding ? m0.dynamicFriction : m0.staticFriction;
        const float f1 = sliding ? m1.dynamicFriction : m1.staticFriction;
        cp.m_combinedFriction = PhysicMaterial::Combine(f0, f1, m0.frictionCombine, m1.frictionCombine);
        if (bounce <= 0.0f) return;
        // Bullet bounces off the approach speed after this step's gravity and forces and lets
        // its penetration recovery push on top: each bounce would gain about one step of fall.
        // The bounce uses the approach speed of the start of the step instead, cancels the
        // speculative pull of a contact not yet reached and leaves the depth alone, so a falling
        // body climbs back along the path it fell (bounciness 1: to the height it fell from).
        const float approach = -glm::dot(rel, normal);
        const float solverApproach =
            -glm::dot(CurrentPointVelocity(o0, cp.getPositionWorldOnA()) - CurrentPointVelocity(o1, cp.getPositionWorldOnB()), normal);
        const btContactSolverInfo& info = S().world.getSolverInfo();
        if (approach <= 0.0f || solverApproach < info.m_restitutionVelocityThreshold) return;
        const float dt = info.m_timeStep;
        const float rebound = bounce * approach + std::max(0.0f, cp.getDistance()) / dt;
        cp.m_combinedRestitution = rebound / solverApproach;
        cp.m_contactERP = 0.0f;
        cp.m_contactPointFlags |= BT_CONTACT_FLAG_HAS_CONTACT_ERP;
    });
}

// ---------------------------------------------------------------------------------------------
// Shapes and bodies

Pose ObjectPose(const Collider& c) { return WorldPose(c.transform()); }

/// Leaf pose of a collider relative to an object pose (centre offset included).
btTransform RelativeLeaf(const Collider& c, const Pose& base) {
    const Pose cp = ObjectPose(c);
    const Vector3 centre = cp.p + cp.q * (cp.s * c.center());
    const Quaternion inv = glm::conjugate(base.q);
    return btTransform(ToBt(glm::normalize(inv * cp.q)), ToBt(inv * (centre - base.p)));
}

btTransform StaticLeaf(const ColliderImpl& c) {
    const Pose& p = c.lastPose;
    return btTransform(ToBt(p.q), ToBt(p.p + p.q * (p.s * c.owner->center())));
}

void RemoveOwnObject(ColliderImpl& c) {
    if (!c.object) return;
    S().world.removeCollisionObject(c.object.get());
    c.object.reset();
}

void AddOwnObject(ColliderImpl& c, SimObject::Kind kind, BodyImpl* body) {
    State& s = S();
    c.object = std::make_unique<btCollisionObject>();
    c.object->setCollisionShape(c.shape.get());
    c.sim.kind = kind;
    c.sim.body = body;
    c.sim.collider = &c;
    c.object->setUserPointer(&c.sim);
    int flags = c.object->getCollisionFlags();
    if (kind == SimObject::Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (body) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        c.object->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        c.object->setActivationState(ISLAND_SLEEPING);
    }
    c.object->setCollisionFlags(flags);
    if (body && body->body) {
        c.object->setWorldTransform(body->body->getWorldTransform() * c.inBody);
    } else {
        c.lastPose = ObjectPose(*c.owner);
        c.poseSeenAt = 0;
        c.object->setWorldTransform(StaticLeaf(c));
    }
    s.world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

void BuildStatic(ColliderImpl& c) {
    c.shape = BuildShape(c, ObjectPose(*c.owner).s, false);
    if (!c.shape) return;
    c.shape->setUserPointer(&c);
    c.inBody = btTransform::getIdentity();
    AddOwnObject(c, c.owner->isTrigger() ? SimObject::Kind::Trigger : SimObject::Kind::Static, nullptr);
    S().statics.push_back(&c);
}

BodyImpl* FindOwnerBody(const Collider& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (Rigidbody* rb : t->object().GetComponents<Rigidbody>())
            if (rb->impl() && rb->impl()->registered) return rb->impl();
    return nullptr;
}

void Detach(ColliderImpl& c, bool rebuild) {
    State& s = S();
    RemoveOwnObject(c);
    if (BodyImpl* b = c.body) {
        std::erase(b->solids, &c);
        std::erase(b->triggers, &c);
        c.body = nullptr;
        if (rebuild && b->registered) RebuildBody(*b);
    } else {
        std::erase(s.statics, &c);
    }
    c.shape.reset();
    c.triangles.reset();
}

void Attach(ColliderImpl& c) {
    if (BodyImpl* b = FindOwnerBody(*c.owner)) {
        c.body = b;
        (c.owner->isTrigger() ? b->triggers : b->solids).push_back(&c);
        RebuildBody(*b);
    } else {
        BuildStatic(c);
    }
}

void DestroyConstraints(JointImpl& j) {
    State& s = S();
    if (j.constraint) s.world.removeConstraint(j.constraint.get());
    if (j.limit) s.world.removeConstraint(j.limit.get());
    j.constraint.reset();
    j.limit.reset();
    if (j.ignoresPair) {
        auto forget = [](BodyImpl* body, const BodyImpl* partner) {
            auto& list = body->jointPartners;
            if (auto it = std::find(list.begin(), list.end(), partner); it != list.end()) list.erase(it);
        };
        forget(j.a, j.b);
        forget(j.b, j.a);
        s.refilter = true;
        j.ignoresPair = false;
    }
    j.a = j.b = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Joints

btMatrix3x3 JointBasis(const Vector3& axis, const Vector3& secondary) {
    Vector3 x = Math3::Normalized(axis);
    if (glm::dot(x, x) < 0.5f) x = Vector3(1, 0, 0);
    Vector3 y = secondary - x * glm::dot(secondary, x);
    if (glm::dot(y, y) < 1e-10f) y = std::abs(x.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, 1), y -= x * glm::dot(y, x);
    y = glm::normalize(y);
    const Vector3 z = glm::cross(x, y);
    return btMatrix3x3(x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z);
}

void BuildJoint(JointImpl& j) {
    State& s = S();
    DestroyConstraints(j);
    j.dirty = false;
    Joint& joint = *j.owner;
    Rigidbody* own = joint.GetComponent<Rigidbody>();
    if (!own || !own->impl() || !own->impl()->registered || !own->impl()->body) {
        j.dirty = true;  // retried once the body exists
        return;
    }
    BodyImpl* a = own->impl();
    Rigidbody* other = joint.connectedBody();
    BodyImpl* b = (other && other->impl() && other->impl()->registered && other->impl()->body) ? other->impl() : nullptr;
    if (b == a) b = nullptr;
    j.a = a;
    j.b = b;
    const Vector3 anchorWorld = joint.transform().TransformPoint(joint.anchor());
    Vector3 connectedWorld;
    if (joint.autoConfigureConnectedAnchor()) {
        connectedWorld = anchorWorld;
        joint.StoreConfiguredAnchor(b ? other->transform().InverseTransformPoint(anchorWorld) : anchorWorld);
    } else {
        connectedWorld = b ? other->transform().TransformPoint(joint.connectedAnchor()) : joint.connectedAnchor();
    }
    if (!Finite(anchorWorld) || !Finite(connectedWorld)) {
        Log::Warn(kTag, "invalid joint anchor for " + joint.name());
        return;
    }
    btRigidBody& ra = *a->body;
    const btVector3 pivotA = ra.getWorldTransform().invXform(ToBt(anchorWorld));
    const btVector3 pivotB = b ? b->body->getWorldTransform().invXform(ToBt(connectedWorld)) : ToBt(connectedWorld);
    j.springPivotA = pivotA;
    j.springPivotB = pivotB;
    if (b && !joint.enableCollision()) {
        j.ignoresPair = true;
        a->jointPartners.push_back(b);
        b->jointPartners.push_back(a);
        s.refilter = true;
        DropContacts(a->body.get());
    }
    if (joint.kind() == Joint::Kind::Spring) return;

    // Joint frame: own body's frame at the anchor, connected frame coinciding with it now.
    btMatrix3x3 basis = btMatrix3x3::getIdentity();
    if (joint.kind() == Joint::Kind::Configurable)
        basis = JointBasis(joint.axis(), static_cast<ConfigurableJoint&>(joint).secondaryAxis());
    else if (joint.kind() == Joint::Kind::Character)
        basis = JointBasis(joint.axis(), static_cast<CharacterJoint&>(joint).swingAxis());
    const btTransform frameA(basis, pivotA);
    const btTransform frameWorld = ra.getWorldTransform() * frameA;
    btTransform frameB = b ? b->body->getWorldTransform().inverse() * frameWorld : frameWorld;
    frameB.setOrigin(pivotB);

    btVector3 linLo(0, 0, 0), linHi(0, 0, 0), angLo(0, 0, 0), angHi(0, 0, 0);
    bool needSixDof = true;
    bool needLimit = false;
    float limit = 0.0f;
    const float rad = Mathf::Deg2Rad;
    if (joint.kind() == Joint::Kind::Character) {
        auto& cj = static_cast<CharacterJoint&>(joint);
        angLo = btVector3(cj.lowTwistLimit().limit * rad, -cj.swing1Limit().limit * rad, -cj.swing2Limit().limit * rad);
        angHi = btVector3(cj.highTwistLimit().limit * rad, cj.swing1Limit().limit * rad, cj.swing2Limit().limit * rad);
    } else if (joint.kind() == Joint::Kind::Configurable) {
        auto& cj = static_cast<ConfigurableJoint&>(joint);
        bool anyLocked = false;
        for (int i = 0; i < 3; ++i) {
            switch (cj.motion(i)) {
                case ConfigurableJointMotion::Locked: anyLocked = true; break;
                case ConfigurableJointMotion::Limited: needLimit = true; [[fallthrough]];
                case ConfigurableJointMotion::Free: linLo[i] = 1; linHi[i] = -1; break;
            }
        }
        const float lo[3] = {cj.lowAngularXLimit().limit, -cj.angularYLimit().limit, -cj.angularZLimit().limit};
        const float hi[3] = {cj.highAngularXLimit().limit, cj.angularYLimit().limit, cj.angularZLimit().limit};
        bool anyAngular = false;
        for (int i = 0; i < 3; ++i) {
            switch (cj.motion(3 + i)) {
                case ConfigurableJointMotion::Locked: anyAngular = true; break;
                case ConfigurableJointMotion::Limited:
                    anyAngular = true;
                    angLo[i] = std::min(lo[i], hi[i]) * rad;
                    angHi[i] = std::max(lo[i], hi[i]) * rad;
                    break;
                case ConfigurableJointMotion::Free: angLo[i] = 1; angHi[i] = -1; break;
            }
        }
        needSixDof = anyLocked || anyAngular;
        limit = std::max(0.0f, cj.linearLimit().limit);
    }
    if (needSixDof) {
        std::unique_ptr<btGeneric6DofSpring2Constraint> c;
        // Bullet's world-anchored form treats the one body as its second body.
        if (b)
            c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, *b->body, frameA, frameB, RO_XYZ);
        else
            c = std::make_unique<btGeneric6DofSpring2Constraint>(ra, frameA, RO_XYZ);
        c->setLinearLowerLimit(linLo);
        c->setLinearUpperLimit(linHi);
        // Our joints close a positional gap almost at once; Bullet's default error
        // reduction lets hard-driven light segments (hands, feet) drift off their sockets.
        for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.9f, axis);
        c->setAngularLowerLimit(angLo);
        c->setAngularUpperLimit(angHi);
        c->setJointFeedback(&j.feedback);
        c->enableFeedback(true);
        j.constraint = std::move(c);
        s.world.addConstraint(j.constraint.get(), false);
    }
    if (needLimit) {
        std::unique_ptr<MaxDistanceConstraint> c;
        if (b)
            c = std::make_unique<MaxDistanceConstraint>(ra, *b->body, pivotA, pivotB, limit);
        else
            c = std::make_unique<MaxDistanceConstraint>(ra, pivotA, ToBt(connectedWorld), limit);
        c->setJointFeedback(&j.limitFeedback);
        c->enableFeedback(true);
        j.limit = std::move(c);
        s.world.addConstraint(j.limit.get(), false);
    }
}

void ApplySpring(JointImpl& j, float dt) {
    auto& sj = static_cast<SpringJoint&>(*j.owner);
    btRigidBody& a = *j.a->body;
    btRigidBody* b = j.b ? j.b->body.get() : nullptr;
    const btVector3 rA = a.getWorldTransform().getBasis() * j.springPivotA;
    const btVector3 pA = a.getCenterOfMassPosition() + rA;
    const btVector3 rB = b ? b->getWorldTransform().getBasis() * j.springPivotB : btVector3(0, 0, 0);
    const btVector3 pB = b ? b->getCenterOfMassPosition() + rB : j.springPivotB;
    const btVector3 d = pB - pA;
    const btScalar dist = d.length();
    j.lastForce = Vector3(0.0f);
    j.lastTorque = Vector3(0.0f);
    if (dist < 1e-6f) return;
    btScalar x;
    if (dist > sj.maxDistance())
        x = dist - sj.maxDistance();
    else if (dist < sj.minDistance())
        x = dist - sj.minDistance();
    else
        return;
    const btVector3 n = d / dist;
    const btVector3 vA = a.getVelocityInLocalPoint(rA);
    const btVector3 vB = b ? b->getVelocityInLocalPoint(rB) : btVector3(0, 0, 0);
    const btScalar vrel = (vB - vA).dot(n);
    const btVector3 ca = rA.cross(n);
    btScalar invM = a.getInvMass() + ca.dot(InvInertiaWorld(a) * ca);
    if (b) {
        const btVector3 cb = rB.cross(n);
        invM += b->getInvMass() + cb.dot(InvInertiaWorld(*b) * cb);
    }
    if (invM <= 0) return;
    const btScalar k = std::max(0.0f, sj.spring());
    const btScalar c = std::max(0.0f, sj.damper());
    // Implicit step of m_eff·dv/dt = -(k·x + c·v): the new separation speed uses the spring
    // extension and damping at the end of the step.
    const btScalar vNew = (vrel - dt * invM * k * x) / (1 + dt * invM * (c + dt * k));
    const btScalar impulse = (vrel - vNew) / invM;
    a.applyImpulse(n * impulse, rA);
    if (b) b->applyImpulse(-n * impulse, rB);
    j.lastForce = ToGlm(n * (impulse / dt));
}

// ---------------------------------------------------------------------------------------------
// The step

/// Notes a collider's layer; a changed layer refilters the pairs.
void WatchLayer(ColliderImpl& c) {
    const int layer = c.owner->object().layer();
    if (layer == c.layer) return;
    c.layer = layer;
    S().refilter = true;
}

/// Brings Bullet's pairs in line with the filter: drops the pairs it now refuses and adds the
/// ones it now accepts whose broadphase boxes overlap, as the broadphase would have found them.
void Refilter() {
    State& s = S();
    s.refilter = false;
    btOverlappingPairCache& cache = *s.world.getPairCache();
    struct Drop : btOverlapCallback {
        bool processOverlap(btBroadphasePair& pair) override {
            return !ObjectsMayCollide(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject),
                                      static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
        }
    } drop;
    cache.processAllOverlappingPairs(&drop, &s.dispatcher);
    struct Add : btBroadphaseAabbCallback {
        btOverlappingPairCache* cache = nullptr;
        btBroadphaseProxy* self = nullptr;
        bool process(const btBroadphaseProxy* other) override {
            // Each pair once: from the proxy with the lower id.
            if (other->getUid() > self->getUid()) cache->addOverlappingPair(self, const_cast<btBroadphaseProxy*>(other));
            return true;
        }
    } add;
    add.cache = &cache;
    const btCollisionObjectArray& objects = s.world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) {
        auto* proxy = static_cast<btDbvtProxy*>(objects[i]->getBroadphaseHandle());
        if (!proxy || !proxy->leaf) continue;
        add.self = proxy;
        s.broadphase.aabbTest(proxy->leaf->volume.Mins(), proxy->leaf->volume.Maxs(), add);
    }
}

/// The child pose of `parent` composed with a transform's local values, exactly as WorldPose
/// composes a hierarchy.
Pose Compose(const Pose& pp, const Transform& t) {
    const Pose local{t.localPosition(), t.localRotation(), t.localScale()};
    return {pp.p + pp.q * (pp.s * local.p), pp.q * local.q, pp.s * local.s};
}

/// Whether a body's cached anchor and chain still describe its object's ancestors.
bool ChainHolds(const BodyImpl& b) {
    const Transform* x = b.owner->transform().parent();
    for (size_t i = b.chain.size(); i-- > 0;) {
        if (x != b.chain[i]) return false;
        x = x->parent();
    }
    return b.anchor ? (b.anchor->registered && x == &b.anchor->owner->transform()) : x == nullptr;
}

void RebuildChain(BodyImpl& b) {
    b.chain.clear();
    b.anchor = nullptr;
    for (const Transform* x = b.owner->transform().parent(); x; x = x->parent()) {
        for (const auto& c : x->object().components()) {
            auto* rb = CachedCast<Rigidbody>(c.get());
            if (rb && rb->impl() && rb->impl()->registered && rb->impl()->body) {
                b.anchor = rb->impl();
                break;
            }
        }
        if (b.anchor) {
            b.anchor->hasDependents = true;
            break;
        }
        b.chain.push_back(x);
    }
    std::reverse(b.chain.begin(), b.chain.end());
    b.chainValid = true;
}

/// World pose of a body's object in the pass `stamp`: from the anchor's pose of this pass when
/// the anchor came first, else by walking the hierarchy.
Pose PassPose(BodyImpl& b, uint32_t stamp) {
    const Transform& t = b.owner->transform();
    if (!t.parent()) return Pose{t.localPosition(), t.localRotation(), t.localScale()};
    if (!b.chainValid || !ChainHolds(b)) RebuildChain(b);
    if (!b.anchor || b.anchor->poseStamp != stamp) return WorldPose(t);
    Pose p = b.anchor->pose;
    for (const Transform* x : b.chain) p = Compose(p, *x);
    return Compose(p, t);
}

/// Parent pose of a body's object in the pass `stamp` (the object must have a parent).
Pose PassParentPose(BodyImpl& b, uint32_t stamp) {
    const Transform& parent = *b.owner->transform().parent();
    if (!b.chainValid || !ChainHolds(b)) RebuildChain(b);
    if (!b.anchor || b.anchor->poseStamp != stamp) return WorldPose(parent);
    if (b.chain.empty()) return b.anchor->pose;
    Pose p = b.anchor->pose;
    for (const Transform* x : b.chain) p = Compose(p, *x);
    return p;
}

/// Marks every body's cached ancestry stale (a body came or went).
void ForgetChains() {
    for (BodyImpl* b : S().bodies) {
        b->chainValid = false;
        b->hasDependents = false;
    }
}

uint32_t NextPass() {
    State& s = S();
    if (++s.pass == 0) ++s.pass;  // 0 names no pass
    return s.pass;
}

void SyncBodies() {
    State& s = S();
    const uint32_t stamp = NextPass();
    for (BodyImpl* b : s.bodies) {
        for (ColliderImpl* c : b->solids) WatchLayer(*c);
        for (ColliderImpl* c : b->triggers) WatchLayer(*c);
        const Transform& t = b->owner->transform();
        const Pose p = PassPose(*b, stamp);
        // PassPose checked the ancestry: an anchor seen earlier in this pass has its depth already.
        const bool fromAnchor = t.parent() && b->anchor && b->anchor->poseStamp == stamp;
        const int depth = fromAnchor ? b->anchor->depth + 1 + static_cast<int>(b->chain.size()) : Depth(t);
        if (depth != b->depth) {
            b->depth = depth;
            s.orderDirty = true;
        }
        b->pose = p;
        b->poseStamp = stamp;
        if (!Finite(p.p) || !Finite(p.q)) continue;
        btRigidBody& rb = *b->body;
        if (!b->dynamic()) {
            const Vector3 pos = b->hasKinematicTarget ? b->targetPos : p.p;
            const Quaternion rot = b->hasKinematicTarget ? b->targetRot : p.q;
            b->followsTarget = b->hasKinematicTarget;
            b->hasKinematicTarget = false;
            rb.setWorldTransform(BodyTransform(*b, pos, rot));
            b->lastPos = pos;
            b->lastRot = rot;
            PlaceTriggers(*b);
            continue;
        }
        const Vector3 dp = p.p - b->lastPos;
        // Composing a hierarchy's rotations drifts their length a little: compare unit values.
        const float dq = 1.0f - std::abs(glm::dot(glm::normalize(p.q), b->lastRot));
        if (glm::dot(dp, dp) <= kTeleportDistance2 && dq <= kTeleportAngle) continue;
        const btTransform tr = BodyTransform(*b, p.p, p.q);
        rb.setWorldTransform(tr);
        rb.setInterpolationWorldTransform(tr);
        rb.updateInertiaTensor();
        b->lastPos = p.p;
        b->lastRot = p.q;
        DropContacts(&rb);
        PlaceTriggers(*b);
        s.world.updateSingleAabb(&rb);
    }
    if (s.orderDirty) SortBodies();
}

/// Whether a transform or one of its ancestors was written after the pose-write count `since`.
bool MovedSince(const Transform& t, uint64_t since) {
    for (const Transform* x = &t; x; x = x->parent())
        if (x->changeStamp() > since) return true;
    return false;
}

void SyncStatics() {
    State& s = S();
    for (size_t i = 0; i < s.statics.size(); ++i) {
        ColliderImpl& c = *s.statics[i];
        WatchLayer(c);
        // Most pieces never move: nothing on their way to the root was written since they were
        // last seen, so their pose is the one they were placed at.
        if (c.poseSeenAt != 0 && !MovedSince(c.owner->transform(), c.poseSeenAt)) continue;
        c.poseSeenAt = Transform::poseStamp();
        const Pose p = ObjectPose(*c.owner);
        if (p.p == c.lastPose.p && p.q == c.lastPose.q && p.s == c.lastPose.s) continue;
        if (!Finite(p.p) || !Finite(p.q) || !Finite(p.s)) continue;
        if (p.s != c.lastPose.s) {
            // Scale changes the shape: rebuild it (the collider stays in the list).
            s.world.removeCollisionObject(c.object.get());
            c.shape = BuildShape(c, p.s, false);
            if (!c.shape) {
                c.object.reset();
                s.statics.erase(s.statics.begin() + static_cast<long>(i));
                --i;
                continue;
            }
            c.shape->setUserPointer(&c);
            c.object->setCollisionShape(c.shape.get());
            c.lastPose = p;
            c.object->setWorldTransform(StaticLeaf(c));
            s.world.addCollisionObject(c.object.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            continue;
        }
        c.lastPose = p;
        c.object->setWorldTransform(StaticLeaf(c));
        s.world.updateSingleAabb(c.object.get());
    }
}

void PreStep(float dt) {
    State& s = S();
    const Vector3 g = s.settings.gravity * dt;
    for (BodyImpl* b : s.bodies) {
        btRigidBody& rb = *b->body;
        if (!b->dynamic()) {
            b->linImpulse = b->linDeltaV = b->angImpulse = b->angDeltaV = Vector3(0.0f);
            b->hasQueued = false;
            continue;
        }
        const Rigidbody& o = *b->owner;
        Vector3 v = ToGlm(rb.getLinearVelocity());
        Vector3 w = ToGlm(rb.getAngularVelocity());
        b->startVel = v;
        b->startAngVel = w;
        if (b->hasQueued) {
            v += b->linImpulse * rb.getInvMass() + b->linDeltaV;
            w += ToGlm(InvInertiaWorld(rb) * ToBt(b->angImpulse)) + b->angDeltaV;
            b->linImpulse = b->linDeltaV = b->angImpulse = b->angDeltaV = Vector3(0.0f);
            b->hasQueued = false;
        }
        if (o.useGravity()) v += g;
        if (o.drag() > 0.0f) v *= std::max(0.0f, 1.0f - dt * o.drag());
        w *= std::max(0.0f, 1.0f - dt * o.angularDrag());
        const float maxW = o.maxAngularVelocity();
        const float w2 = glm::dot(w, w);
        if (w2 > maxW * maxW) w *= maxW / std::sqrt(w2);
        if (const int c = o.constraints()) {
            for (int i = 0; i < 3; ++i) {
                if (c & (kFreezePositionX << i)) v[i] = 0.0f;
                if (c & (kFreezeRotationX << i)) w[i] = 0.0f;
            }
        }
        rb.setLinearVelocity(ToBt(v));
        rb.setAngularVelocity(ToBt(w));
    }
    for (JointImpl* j : s.joints)
        if (j->a && !j->broken && j->owner->kind() == Joint::Kind::Spring) ApplySpring(*j, dt);
}

/// Writes a body's object pose (world values) through its parent pose `pp` (ignored without a
/// parent); false when the parent's scale is degenerate and nothing was written.
bool WriteObjectPose(BodyImpl& b, const Pose& pp, const Vector3& pos, const Quaternion& rot) {
    Transform& t = b.owner->transform();
    if (t.parent()) {
        if (pp.s.x == 0.0f || pp.s.y == 0.0f || pp.s.z == 0.0f) return false;
        const Quaternion inv = glm::conjugate(pp.q);
        t.SetLocalPosition((inv * (pos - pp.p)) / pp.s);
        t.SetLocalRotation(glm::normalize(inv * rot));
    } else {
        t.SetLocalPosition(pos);
        t.SetLocalRotation(rot);
    }
    return true;
}

void PostStep() {
    State& s = S();
    const uint32_t stamp = NextPass();
    for (BodyImpl* b : s.bodies) {
        Transform& t = b->owner->transform();
        const bool hasParent = t.parent() != nullptr;
        const Pose pp = hasParent ? PassParentPose(*b, stamp) : Pose{};
        if (!b->dynamic()) {
            // A kinematic body moved by MovePosition / MoveRotation carries its object to the
            // target pose it reached in this step.
            if (b->followsTarget) {
                b->followsTarget = false;
                WriteObjectPose(*b, pp, b->lastPos, b->lastRot);
            }
            PlaceTriggers(*b);
        } else {
            const btTransform& tr = b->body->getWorldTransform();
            const Quaternion rot = glm::normalize(ToGlm(tr.getRotation()));
            const Vector3 pos = ToGlm(tr.getOrigin()) - rot * b->comOffset;
            if (WriteObjectPose(*b, pp, pos, rot)) {
                b->lastPos = pos;
                b->lastRot = rot;
                PlaceTriggers(*b);
            }
        }
        // The pose the object has now, for the bodies below it.
        if (b->hasDependents) {
            b->pose = hasParent ? Compose(pp, t) : Pose{t.localPosition(), t.localRotation(), t.localScale()};
            b->poseStamp = stamp;
        }
    }
    s.aabbsStale = true;
}

/// Calls `call` on the first `count` components of `receiver` that are still live, while the
/// object is active. Components are only ever appended during a frame, so indices stay valid
/// while the calls add components.
template <class F>
void DeliverTo(Object& receiver, size_t count, const F& call) {
    if (!receiver.activeInHierarchy()) return;
    const auto& components = receiver.components();
    for (size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->IsDestroying()) call(*c);
    }
}

/// Whether `o` has a component that may take contact calls. The physics layer's own components
/// (colliders, rigidbodies, joints) take none, so objects made of them alone (floors, walls,
/// ragdoll segments without game components) get no reports built for them.
bool MayListen(const Object& o, ListenerCache& cache) {
    const auto& components = o.components();
    const Component* newest = components.empty() ? nullptr : components.back().get();
    const std::type_info* newestType = newest ? &typeid(*newest) : nullptr;
    if (cache.count == components.size() && cache.newest == newest && cache.newestType == newestType) return cache.listens;
    cache.count = components.size();
    cache.newest = newest;
    cache.newestType = newestType;
    cache.listens = false;
    for (const auto& c : components) {
        const Component* p = c.get();
        if (!CachedCast<const Collider>(p) && !CachedCast<const Rigidbody>(p) && !CachedCast<const Joint>(p)) {
            cache.listens = true;
            break;
        }
    }
    return cache.listens;
}

/// The receivers of `self`'s contact calls as they are now.
Receivers ReceiversOf(const Collider* self) {
    Receivers r;
    if (!self) return r;
    Object& own = self->object();
    if (MayListen(own, self->impl()->listeners)) {
        r.objects[0] = &own;
        r.counts[0] = own.components().size();
    }
    Rigidbody* rb = self->attachedRigidbody();
    if (rb && &rb->object() != &own && MayListen(rb->object(), rb->impl()->listeners)) {
        r.objects[1] = &rb->object();
        r.counts[1] = rb->object().components().size();
    }
    return r;
}

template <class F>
void DeliverSide(const Receivers& to, const F& call) {
    for (int i = 0; i < 2; ++i)
        if (to.objects[i]) DeliverTo(*to.objects[i], to.counts[i], call);
}

void FillReport(Collision& r, Collider& self, Collider* other, const StepPair* sp, bool selfIsA) {
    r.contacts.clear();
    r.impulse = Vector3(0.0f);
    r.relativeVelocity = Vector3(0.0f);
    r.collider = other;
    r.rigidbody = other ? other->attachedRigidbody() : nullptr;
    r.gameObject = other ? &other->object() : nullptr;
    r.transform = r.rigidbody ? &r.rigidbody->transform() : (other ? &other->transform() : nullptr);
    if (!sp) return;
    const float sign = selfIsA ? 1.0f : -1.0f;
    const size_t n = sp->points.size();
    r.contacts.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const ContactPoint& p = sp->points[i];
        ContactPoint& q = r.contacts[i];
        q.point = p.point;
        q.normal = p.normal * sign;
        q.separation = p.separation;
        q.thisCollider = &self;
        q.otherCollider = other;
    }
    r.impulse = sp->impulseOnA * sign;
    r.relativeVelocity = sp->velocityOfBOnA * sign;
}

void Notify(Collider* self, const Receivers& to, Collider* other, const StepPair* sp, bool selfIsA, bool trigger,
            Phase phase) {
    if (!self || (!to.objects[0] && !to.objects[1])) return;
    State& s = S();
    if (trigger) {
        if (!other) return;
        DeliverSide(to, [&](Component& c) {
            if (phase == Phase::Enter) c.OnTriggerEnter(*other);
            else if (phase == Phase::Stay) c.OnTriggerStay(*other);
            else c.OnTriggerExit(*other);
        });
        return;
    }
    FillReport(s.report, *self, other, sp, selfIsA);
    const Collision& r = s.report;
    DeliverSide(to, [&](Component& c) {
        if (phase == Phase::Enter) c.OnCollisionEnter(r);
        else if (phase == Phase::Stay) c.OnCollisionStay(r);
        else c.OnCollisionExit(r);
    });
}

/// Velocity of a collider's body at the start of the step (kinematic bodies: their move).
Vector3 StartVelocity(const ColliderImpl& c) {
    const BodyImpl* b = c.body;
    if (!b || !b->body) return Vector3(0.0f);
    return b->dynamic() ? b->startVel : ToGlm(b->body->getLinearVelocity());
}

void CollectContacts() {
    State& s = S();
    s.stepIndex.Clear();
    s.stepPairCount = 0;
    uint64_t lastKey = 0;  // 0 names no pair: collider ids start at 1
    size_t lastIndex = 0;
    bool lastInserted = false;
    ForEachContactPoint([&](const btCollisionObject* o0, const btCollisionObject* o1, const btManifoldPoint& cp) {
        ColliderImpl* c0 = ColliderOf(o0, cp.m_index0);
        ColliderImpl* c1 = ColliderOf(o1, cp.m_index1);
        if (!c0 || !c1 || !c0->registered || !c1->registered) return;
        const bool trigger = c0->owner->isTrigger() || c1->owner->isTrigger();
        if (cp.getDistance() > (trigger ? 0.0f : Physics::kContactOffset)) return;
        const uint64_t key = PairKey(c0->id, c1->id);
        // The points of one manifold mostly belong to one collider pair: skip the lookup then.
        if (key != lastKey) {
            const auto [index, inserted] = s.stepIndex.FindOrAdd(key, s.stepPairCount);
            lastKey = key;
            lastIndex = index;
            lastInserted = inserted;
        } else {
            lastInserted = false;
        }
        if (lastInserted) {
            if (s.stepPairs.size() <= s.stepPairCount) s.stepPairs.emplace_back();
            StepPair& sp = s.stepPairs[s.stepPairCount++];
            sp.a = c0->id < c1->id ? c0 : c1;
            sp.b = c0->id < c1->id ? c1 : c0;
            sp.trigger = trigger;
            sp.points.clear();
            sp.impulseOnA = Vector3(0.0f);
            sp.velocityOfBOnA = StartVelocity(*sp.b) - StartVelocity(*sp.a);
        }
        StepPair& sp = s.stepPairs[lastIndex];
        if (trigger) return;
        // Bullet's normal on B points from B toward A.
        const float sign = (sp.a == c0) ? 1.0f : -1.0f;
        const Vector3 normal = ToGlm(cp.m_normalWorldOnB) * sign;
        ContactPoint p;
        p.point = ToGlm((cp.getPositionWorldOnA() + cp.getPositionWorldOnB()) * 0.5f);
        p.normal = normal;
        p.separation = cp.getDistance();
        sp.points.push_back(p);
        sp.impulseOnA += normal * cp.getAppliedImpulse();
    });
}

/// Delivers the step's contact calls. Everything the calls get is settled before the first of
/// them: which pairs touch and in which phase, their reports and who receives them. A change made
/// inside a call (a body switched to kinematic, a collider disabled, a component added) is not
/// seen by the rest of the same dispatch; structural changes wait until after it. Destroyed
/// components and inactive objects get no further calls.
void DispatchContacts() {
    State& s = S();
    CollectContacts();
    const uint32_t step = s.stepCount;
    for (size_t i = 0; i < s.stepPairCount; ++i) {
        StepPair& sp = s.stepPairs[i];
        const uint64_t key = PairKey(sp.a->id, sp.b->id);
        auto [it, inserted] = s.pairs.try_emplace(key);
        PairState& ps = it->second;
        ps.seen = step;
        sp.phase = Phase::Stay;
        if (inserted || ps.trigger != sp.trigger) {
            ps.a = sp.a->owner;
            ps.b = sp.b->owner;
            ps.trigger = sp.trigger;
            sp.phase = Phase::Enter;
        }
        sp.toA = ReceiversOf(sp.a->owner);
        sp.toB = ReceiversOf(sp.b->owner);
    }
    s.gone.clear();
    for (auto it = s.pairs.begin(); it != s.pairs.end();) {
        if (it->second.seen != step) {
            s.gone.push_back({it->second, ReceiversOf(it->second.a.Get()), ReceiversOf(it->second.b.Get())});
            it = s.pairs.erase(it);
        } else {
            ++it;
        }
    }
    for (size_t i = 0; i < s.stepPairCount; ++i) {
        const StepPair& sp = s.stepPairs[i];
        Collider* a = sp.a->owner;
        Collider* b = sp.b->owner;
        Notify(a, sp.toA, b, &sp, true, sp.trigger, sp.phase);
        if (Handle<Collider>(b)) Notify(b, sp.toB, Handle<Collider>(a).Get(), &sp, false, sp.trigger, sp.phase);
    }
    for (size_t i = 0; i < s.gone.size(); ++i) {
        const GonePair& g = s.gone[i];
        Notify(g.state.a.Get(), g.toA, g.state.b.Get(), nullptr, true, g.state.trigger, Phase::Exit);
        Notify(g.state.b.Get(), g.toB, g.state.a.Get(), nullptr, false, g.state.trigger, Phase::Exit);
    }
}

void CheckJointBreaks() {
    State& s = S();
    for (JointImpl* j : s.joints) {
        if (j->broken || !j->a) continue;
        Joint& joint = *j->owner;
        if (joint.kind() != Joint::Kind::Spring) {
            btVector3 f(0, 0, 0), t(0, 0, 0);
            if (j->constraint) {
                f += j->b ? j->feedback.m_appliedForceBodyA : j->feedback.m_appliedForceBodyB;
                t += j->b ? j->feedback.m_appliedTorqueBodyA : j->feedback.m_appliedTorqueBodyB;
            }
            if (j->limit) {
                f += j->limitFeedback.m_appliedForceBodyA;
                t += j->limitFeedback.m_appliedTorqueBodyA;
            }
            // Torque about the anchor rather than the centre of mass.
            const btVector3 arm = j->a->body->getWorldTransform().getBasis() * j->springPivotA;
            t -= arm.cross(f);
            j->lastForce = ToGlm(f);
            j->lastTorque = ToGlm(t);
        }
        const float force = glm::length(j->lastForce);
        const float torque = glm::length(j->lastTorque);
        const bool byForce = force > joint.breakForce();
        if (!byForce && !(torque > joint.breakTorque())) continue;
        j->broken = true;
        DestroyConstraints(*j);
        const float load = byForce ? force : torque;
        Handle<Joint> h(&joint);
        DeliverTo(joint.object(), joint.object().components().size(), [load](Component& c) { c.OnJointBreak(load); });
        if (Joint* live = h.Get()) Object::Destroy(live);
    }
}

void RunDeferred() {
    State& s = S();
    while (!s.deferred.empty()) {
        auto ops = std::move(s.deferred);
        s.deferred.clear();
        for (auto& op : ops) op();
    }
}

void Step() {
    State& s = S();
    if (s.bodies.empty() && s.statics.empty() && s.pairs.empty()) return;
    const float dt = Time::fixedDeltaTime();
    SyncAll();
    for (JointImpl* j : s.joints)
        if (j->dirty && !j->broken) BuildJoint(*j);
    if (s.refilter) Refilter();
    PreStep(dt);
    s.world.stepSimulation(dt, 0);
    PostStep();
    ++s.stepCount;
    s.inDispatch = true;
    CheckJointBreaks();
    DispatchContacts();
    s.inDispatch = false;
    RunDeferred();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Entry points

Pose WorldPose(const Transform& t) {
    Pose local{t.localPosition(), t.localRotation(), t.localScale()};
    const Transform* parent = t.parent();
    if (!parent) return local;
    const Pose pp = WorldPose(*parent);
    return {pp.p + pp.q * (pp.s * local.p), pp.q * local.q, pp.s * local.s};
}

btDiscreteDynamicsWorld& DynamicsWorld() {
    State& s = S();
    if (s.aabbsStale) {
        s.world.updateAabbs();
        s.aabbsStale = false;
    }
    return s.world;
}

bool QueriesHitTriggersGlobal() { return S().settings.queriesHitTriggers; }

void CollisionFilterChanged() { S().refilter = true; }

ColliderImpl* ColliderOf(const btCollisionObject* object, int childIndex) {
    auto* so = static_cast<const SimObject*>(object->getUserPointer());
    if (!so) return nullptr;
    if (so->kind != SimObject::Kind::Body) return so->collider;
    const BodyImpl& b = *so->body;
    if (b.solids.empty() || !b.hasShape) return nullptr;
    if (!b.compound) return b.solids[0];
    if (childIndex >= 0 && childIndex < static_cast<int>(b.solids.size())) return b.solids[static_cast<size_t>(childIndex)];
    return b.solids.size() == 1 ? b.solids[0] : nullptr;
}

std::vector<uint32_t>& IgnoredWith(ColliderImpl& c) {
    if (c.ignoredGeneration != IgnoreGeneration()) {
        c.ignoredWith.clear();
        c.ignoredGeneration = IgnoreGeneration();
    }
    return c.ignoredWith;
}

bool Ignores(const ColliderImpl& c, uint32_t partner) {
    return c.ignoredGeneration == IgnoreGeneration() && std::find(c.ignoredWith.begin(), c.ignoredWith.end(), partner) != c.ignoredWith.end();
}

void ForgetIgnoredPartners(ColliderImpl& c) {
    State& s = S();
    if (c.id == 0) return;
    const auto self = s.ignoring.find(c.id);
    // Ids start again in a fresh simulation: an entry under our id may be another's.
    if (self == s.ignoring.end() || self->second != &c) return;
    if (c.ignoredGeneration == IgnoreGeneration()) {
        for (uint32_t partner : c.ignoredWith)
            if (const auto it = s.ignoring.find(partner); it != s.ignoring.end()) std::erase(it->second->ignoredWith, c.id);
    }
    c.ignoredWith.clear();
    s.ignoring.erase(self);
}

bool CollidersMayTouch(const ColliderImpl& a, const ColliderImpl& b) {
    if (!a.registered || !b.registered) return false;
    const State& s = S();
    const int la = a.owner->object().layer() & 31;
    const int lb = b.owner->object().layer() & 31;
    if (!((s.settings.layerMask[la] >> lb) & 1u)) return false;
    if (Ignores(a, b.id)) return false;
    return true;
}

void SyncAll() {
    SyncBodies();
    SyncStatics();
}

btTransform LeafTransform(const ColliderImpl& c) {
    if (c.object) return c.object->getWorldTransform();
    if (c.body && c.body->body) return c.body->body->getWorldTransform() * c.inBody;
    if (!c.registered) return btTransform::getIdentity();
    return StaticLeaf(c);
}

Bounds ColliderBounds(const ColliderImpl& c) {
    if (!c.registered || !c.shape) return Bounds{c.owner->transform().position(), Vector3(0.0f)};
    btVector3 lo, hi;
    c.shape->getAabb(LeafTransform(c), lo, hi);
    Bounds out;
    out.center = ToGlm((lo + hi) * 0.5f);
    out.extents = ToGlm((hi - lo) * 0.5f);
    return out;
}

void RebuildBody(BodyImpl& b) {
    State& s = S();
    if (s.inDispatch) {
        Handle<Rigidbody> h(b.owner);
        s.deferred.push_back([h] {
            if (Rigidbody* rb = h.Get(); rb && rb->impl()->registered) RebuildBody(*rb->impl());
        });
        return;
    }
    Rigidbody& owner = *b.owner;
    const Pose base = WorldPose(owner.transform());
    if (b.body) s.world.removeRigidBody(b.body.get());
    for (ColliderImpl* t : b.triggers) RemoveOwnObject(*t);

    // Leaves, centre of mass and inertia of the solid colliders.
    std::vector<btTransform> rel;
    b.compound.reset();
    float totalVolume = 0.0f;
    for (ColliderImpl* c : b.solids) {
        c->shape = BuildShape(*c, ObjectPose(*c->owner).s, true);
        rel.push_back(RelativeLeaf(*c->owner, base));
        totalVolume += c->volume;
    }
    // Colliders without a usable shape (empty meshes) are dropped from the body.
    for (size_t i = b.solids.size(); i-- > 0;)
        if (!b.solids[i]->shape) {
            b.solids[i]->body = nullptr;
            b.solids.erase(b.solids.begin() + static_cast<long>(i));
            rel.erase(rel.begin() + static_cast<long>(i));
        }
    Vector3 com(0.0f);
    const size_t n = b.solids.size();
    for (size_t i = 0; i < n; ++i) {
        const float w = totalVolume > 0 ? b.solids[i]->volume / totalVolume : 1.0f / static_cast<float>(n);
        com += ToGlm(rel[i].getOrigin()) * w;
    }
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (size_t i = 0; i < n; ++i) {
        const float mi = totalVolume > 0 ? b.solids[i]->volume / totalVolume : 1.0f / static_cast<float>(n);
        btVector3 local;
        b.solids[i]->shape->calculateLocalInertia(mi, local);
        const btMatrix3x3& r = rel[i].getBasis();
        tensor += r.scaled(local) * r.transpose();
        const btVector3 d = rel[i].getOrigin() - ToBt(com);
        const btScalar d2 = d.length2();
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) tensor[row][col] += mi * ((row == col ? d2 : 0) - d[row] * d[col]);
    }
    b.hasShape = n > 0;
    btCollisionShape* shape;
    std::unique_ptr<btCompoundShape> compound;
    if (n == 0) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
        b.unitInertia = Vector3(1.0f / 6.0f);
        com = Vector3(0.0f);
    } else {
        b.unitInertia = Vector3(std::max(1e-6f, tensor[0][0]), std::max(1e-6f, tensor[1][1]), std::max(1e-6f, tensor[2][2]));
        const btQuaternion q = rel[0].getRotation();
        const bool direct = n == 1 && std::abs(q.w()) > 1.0f - 1e-6f && (ToGlm(rel[0].getOrigin()) - com) == Vector3(0.0f);
        if (direct) {
            shape = b.solids[0]->shape.get();
            b.solids[0]->inBody = btTransform::getIdentity();
        } else {
            compound = std::make_unique<btCompoundShape>(false, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                btTransform child = rel[i];
                child.setOrigin(child.getOrigin() - ToBt(com));
                compound->addChildShape(child, b.solids[i]->shape.get());
                b.solids[i]->inBody = child;
            }
            shape = compound.get();
        }
        for (ColliderImpl* c : b.solids) c->shape->setUserPointer(c);
    }
    b.comOffset = com;
    b.objectScale = base.s;
    const btTransform tr = BodyTransform(b, base.p, base.q);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(owner.mass(), nullptr, shape, ToBt(b.unitInertia * owner.mass()));
        info.m_friction = 0.6f;
        b.body = std::make_unique<btRigidBody>(info);
        b.sim.kind = SimObject::Kind::Body;
        b.sim.body = &b;
        b.body->setUserPointer(&b.sim);
        b.body->setActivationState(DISABLE_DEACTIVATION);
        b.body->setSleepingThresholds(0, 0);
        b.body->setDamping(0, 0);
        b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        b.body->setGravity(btVector3(0, 0, 0));
    } else {
        b.body->setCollisionShape(shape);
    }
    b.compound = std::move(compound);
    b.body->setWorldTransform(tr);
    b.body->setInterpolationWorldTransform(tr);
    b.lastPos = base.p;
    b.lastRot = base.q;
    UpdateBodySettings(b);
    s.world.addRigidBody(b.body.get(), kBodyGroup, kBodyMask);
    b.body->setGravity(btVector3(0, 0, 0));
    for (ColliderImpl* t : b.triggers) {
        t->shape = BuildShape(*t, ObjectPose(*t->owner).s, false);
        if (!t->shape) continue;
        t->shape->setUserPointer(t);
        btTransform leaf = RelativeLeaf(*t->owner, base);
        leaf.setOrigin(leaf.getOrigin() - ToBt(com));
        t->inBody = leaf;
        AddOwnObject(*t, SimObject::Kind::Trigger, &b);
    }
    for (JointImpl* j : s.joints)
        if (j->a == &b || j->b == &b) j->dirty = true;
}

void UpdateBodySettings(BodyImpl& b) {
    if (!b.body) return;
    btRigidBody& rb = *b.body;
    const Rigidbody& o = *b.owner;
    const bool kinematic = o.isKinematic();
    int flags = rb.getCollisionFlags();
    const bool wasKinematic = (flags & btCollisionObject::CF_KINEMATIC_OBJECT) != 0;
    const bool inWorld = rb.getBroadphaseHandle() != nullptr;
    if (inWorld && wasKinematic != kinematic) S().world.removeRigidBody(&rb);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setMassProps(0, btVector3(0, 0, 0));
        if (!wasKinematic) {
            rb.setLinearVelocity(btVector3(0, 0, 0));
            rb.setAngularVelocity(btVector3(0, 0, 0));
        }
    } else {
        flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
        rb.setMassProps(o.mass(), ToBt(b.unitInertia * o.mass()));
    }
    rb.setCollisionFlags(flags);
    rb.updateInertiaTensor();
    const int c = o.constraints();
    btVector3 lin(1, 1, 1), ang(1, 1, 1);
    for (int i = 0; i < 3; ++i) {
        if (c & (kFreezePositionX << i)) lin[i] = 0;
        if (c & (kFreezeRotationX << i)) ang[i] = 0;
    }
    rb.setLinearFactor(lin);
    rb.setAngularFactor(ang);
    rb.setCcdMotionThreshold(o.ccdMotionThreshold());
    rb.setCcdSweptSphereRadius(o.ccdSweptSphereRadius());
    rb.setActivationState(DISABLE_DEACTIVATION);
    if (inWorld && wasKinematic != kinematic) {
        S().world.addRigidBody(&rb, kBodyGroup, kBodyMask);
        rb.setGravity(btVector3(0, 0, 0));
    }
}

void TeleportBody(BodyImpl& b, const Vector3& objPos, const Quaternion& objRot) {
    Transform& t = b.owner->transform();
    t.SetPosition(objPos);
    t.SetRotation(objRot);
    b.lastPos = objPos;
    b.lastRot = objRot;
    if (!b.body) return;
    const btTransform tr = BodyTransform(b, objPos, objRot);
    b.body->setWorldTransform(tr);
    b.body->setInterpolationWorldTransform(tr);
    b.body->updateInertiaTensor();
    DropContacts(b.body.get());
    PlaceTriggers(b);
    if (b.body->getBroadphaseHandle()) S().world.updateSingleAabb(b.body.get());
}

void RegisterBody(Rigidbody& rb) {
    if (Defer(rb, &RegisterBody)) return;
    BodyImpl& b = *rb.impl();
    if (b.registered) return;
    State& s = S();
    EnsureHook();
    if (b.id == 0) b.id = s.nextId++;
    b.registered = true;
    b.depth = Depth(rb.transform());
    s.bodies.push_back(&b);
    s.orderDirty = true;
    ForgetChains();
    // Colliders of the subtree whose nearest body is now this one move over to it.
    for (Collider* c : rb.object().GetComponentsInChildren<Collider>(true)) {
        ColliderImpl* ci = c->impl();
        if (!ci->registered || ci->body == &b || FindOwnerBody(*c) != &b) continue;
        Detach(*ci, true);
        ci->body = &b;
        (c->isTrigger() ? b.triggers : b.solids).push_back(ci);
    }
    RebuildBody(b);
    SortBodies();
}

void UnregisterBody(Rigidbody& rb) {
    if (Defer(rb, &UnregisterBody)) return;
    BodyImpl& b = *rb.impl();
    if (!b.registered) return;
    State& s = S();
    b.registered = false;
    for (JointImpl* j : s.joints)
        if (j->a == &b || j->b == &b) {
            DestroyConstraints(*j);
            j->dirty = true;
        }
    std::vector<ColliderImpl*> moved = b.solids;
    moved.insert(moved.end(), b.triggers.begin(), b.triggers.end());
    for (ColliderImpl* c : moved) Detach(*c, false);
    if (b.body) {
        s.world.removeRigidBody(b.body.get());
        b.body.reset();
    }
    b.compound.reset();
    std::erase(s.bodies, &b);
    ForgetChains();
    for (ColliderImpl* c : moved) Attach(*c);
}

void RegisterCollider(Collider& c) {
    if (Defer(c, &RegisterCollider)) return;
    ColliderImpl& ci = *c.impl();
    if (ci.registered) return;
    State& s = S();
    EnsureHook();
    if (ci.id == 0) ci.id = s.nextId++;
    ci.owner = &c;
    ci.registered = true;
    Attach(ci);
}

void UnregisterCollider(Collider& c) {
    if (Defer(c, &UnregisterCollider)) return;
    ColliderImpl& ci = *c.impl();
    if (!ci.registered) return;
    ci.registered = false;
    Detach(ci, true);
}

void ColliderChanged(Collider& c) {
    if (Defer(c, &ColliderChanged)) return;
    ColliderImpl& ci = *c.impl();
    if (!ci.registered) return;
    Detach(ci, false);
    Attach(ci);
}

void RegisterJoint(Joint& j) {
    if (Defer(j, &RegisterJoint)) return;
    JointImpl& ji = *j.impl();
    if (ji.registered) return;
    EnsureHook();
    ji.registered = true;
    ji.dirty = true;
    ji.broken = false;
    S().joints.push_back(&ji);
}

void UnregisterJoint(Joint& j) {
    if (Defer(j, &UnregisterJoint)) return;
    JointImpl& ji = *j.impl();
    if (!ji.registered) return;
    ji.registered = false;
    DestroyConstraints(ji);
    std::erase(S().joints, &ji);
}

void JointChanged(Joint& j) { j.impl()->dirty = true; }

}  // namespace engine::physics_detail

// -------------------------------------------------------------------------------------------------
// Physics settings

namespace engine {

using namespace physics_detail;

Vector3 Physics::gravity() { return S().settings.gravity; }
void Physics::SetGravity(const Vector3& g) {
    if (!Finite(g)) {
        Log::Warn(kTag, "invalid gravity refused");
        return;
    }
    S().settings.gravity = g;
}
bool Physics::queriesHitTriggers() { return S().settings.queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { S().settings.queriesHitTriggers = hit; }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) {
        Log::Warn(kTag, "layer out of range: " + std::to_string(layerA) + ", " + std::to_string(layerB));
        return;
    }
    S().refilter = true;
    uint32_t* m = S().settings.layerMask;
    if (ignore) {
        m[layerA] &= ~(1u << layerB);
        m[layerB] &= ~(1u << layerA);
    } else {
        m[layerA] |= 1u << layerB;
        m[layerB] |= 1u << layerA;
    }
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return false;
    return !((S().settings.layerMask[layerA] >> layerB) & 1u);
}

namespace {
uint32_t ColliderId(const Collider* c) {
    ColliderImpl* ci = c ? c->impl() : nullptr;
    if (!ci) return 0;
    if (ci->id == 0) ci->id = S().nextId++;
    return ci->id;
}
}  // namespace

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    const uint32_t ia = ColliderId(a), ib = ColliderId(b);
    if (!ia || !ib || ia == ib) return;
    S().refilter = true;
    auto note = [ignore](ColliderImpl& c, uint32_t partner) {
        std::vector<uint32_t>& list = IgnoredWith(c);
        auto it = std::find(list.begin(), list.end(), partner);
        if (ignore && it == list.end()) {
            list.push_back(partner);
            S().ignoring[c.id] = &c;
        }
        if (!ignore && it != list.end()) list.erase(it);
    };
    note(*a->impl(), ib);
    note(*b->impl(), ia);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    const uint32_t ia = ColliderId(a), ib = ColliderId(b);
    if (!ia || !ib) return false;
    return Ignores(*a->impl(), ib);
}

size_t Physics::IgnoredPairCount() {
    size_t entries = 0;
    for (const auto& [id, c] : S().ignoring)
        if (c->ignoredGeneration == IgnoreGeneration()) entries += c->ignoredWith.size();
    return entries / 2;
}

void Physics::IgnoreCollisionBetween(Object& a, Object& b, bool ignore) {
    const auto ca = a.GetComponentsInChildren<Collider>(true);
    const auto cb = b.GetComponentsInChildren<Collider>(true);
    for (Collider* x : ca)
        for (Collider* y : cb) IgnoreCollision(x, y, ignore);
}

void Physics::SyncTransforms() { SyncAll(); }

}  // namespace engine
