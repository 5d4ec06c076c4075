// Scene queries: rays, sphere casts and overlaps.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/Object.h"
#include "engine/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

using namespace physics_detail;

namespace {

constexpr float kFarDistance = 1e4f;

bool HitTriggers(QueryTriggerInteraction q) {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && QueriesHitTriggersGlobal());
}

bool ColliderMatches(const ColliderImpl* c, int layerMask) {
    return c && c->registered && ((static_cast<uint32_t>(layerMask) >> (c->owner->object().layer() & 31)) & 1u);
}

/// What the object-level test found: no shape test needed (null), one collider, or a body of
/// several whose hits name their colliders.
struct MayHit {
    bool may = false;
    const ColliderImpl* single = nullptr;  ///< the object's only collider; null for a body of several
};

/// Object-level test shared by the queries: triggers, empty bodies and single-collider masks.
MayHit QueryMayHitWhat(const btCollisionObject* obj, int layerMask, bool triggers) {
    auto* so = static_cast<const SimObject*>(obj->getUserPointer());
    if (!so) return {};
    if (so->kind == SimObject::Kind::Trigger && !triggers) return {};
    if (so->kind == SimObject::Kind::Body && !so->body->hasShape) return {};
    if (so->kind != SimObject::Kind::Body || !so->body->compound) {
        const ColliderImpl* c = ColliderOf(obj, -1);
        if (!ColliderMatches(c, layerMask)) return {};
        return {true, c};
    }
    // A body of several colliders: every hit names one of them and is refused unless it is on a
    // layer of the mask, so a body with none there needs no shape test.
    for (const ColliderImpl* c : so->body->solids)
        if (ColliderMatches(c, layerMask)) return {true, nullptr};
    return {};
}

bool QueryMayHit(const btCollisionObject* obj, int layerMask, bool triggers) {
    return QueryMayHitWhat(obj, layerMask, triggers).may;
}

/// Whether hit a comes before hit b when both are equally far: the collider registered first.
/// Hits are told apart by what they hit, never by where the colliders sit in memory nor by the
/// broadphase's walk, so the same seed lists them the same way in every build.
bool RegisteredFirst(const ColliderImpl& a, const ColliderImpl& b) { return a.id < b.id; }

/// One hit per collider, in the order found; a nearer hit on a collider already listed replaces
/// its hit.
struct HitList {
    struct Entry {
        ColliderImpl* collider;
        RaycastHit hit;
    };
    std::vector<Entry> entries;

    void Note(ColliderImpl& c, const RaycastHit& hit) {
        for (Entry& e : entries) {
            if (e.collider != &c) continue;
            if (hit.distance < e.hit.distance) e.hit = hit;
            return;
        }
        entries.push_back({&c, hit});
    }
    bool Holds(const ColliderImpl* c) const {
        return std::any_of(entries.begin(), entries.end(), [c](const Entry& e) { return e.collider == c; });
    }
};

RaycastHit MakeHit(ColliderImpl& c, const Vector3& point, const Vector3& normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal;
    h.distance = distance;
    h.collider = c.owner;
    h.rigidbody = c.owner->attachedRigidbody();
    h.transform = h.rigidbody ? &h.rigidbody->transform() : &c.owner->transform();
    return h;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    btVector3 from, to;
    float length;
    int layerMask;
    bool triggers;
    bool all;
    /// Only whether anything is hit: the first hit ends every further shape test.
    bool any = false;
    HitList hits;
    ColliderImpl* best = nullptr;
    RaycastHit bestHit;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const MayHit may = QueryMayHitWhat(obj, layerMask, triggers);
        if (!may.may) return false;
        // An object of one collider that holds the origin would have every hit refused below:
        // skip its shape test (a probe started inside the ground is the common case).
        if (const ColliderImpl* c = may.single) {
            // Shapes we meet exactly are answered here (a ray from inside misses), as Bullet would
            // answer a nearer hit; its own test then has nothing left to do.
            btScalar fraction;
            btVector3 normal;
            const RayMeets meets = ExactRay(*c, *obj->getCollisionShape(), obj->getWorldTransform(), from, to, fraction, normal);
            if (meets == RayMeets::Hit && fraction < m_closestHitFraction) {
                btCollisionWorld::LocalRayResult r(obj, nullptr, normal, fraction);
                const_cast<RayCallback*>(this)->addSingleResult(r, true);
            }
            if (meets != RayMeets::Untested || ShapeContains(*c, from)) return false;
        }
        return true;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderImpl* c = ColliderOf(r.m_collisionObject, child);
        if (!ColliderMatches(c, layerMask)) return m_closestHitFraction;
        // A collider that contains the origin is not hit (its inside faces are not surfaces).
        if (ShapeContains(*c, from)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        const float fraction = r.m_hitFraction;
        RaycastHit hit = MakeHit(*c, ToGlm(from.lerp(to, fraction)), Math3::Normalized(ToGlm(normal)), fraction * length);
        if (all) {
            hits.Note(*c, hit);
            return m_closestHitFraction;
        }
        if (!best || hit.distance < bestHit.distance || (hit.distance == bestHit.distance && RegisteredFirst(*c, *best))) {
            best = c;
            bestHit = hit;
            m_collisionObject = r.m_collisionObject;
        }
        // Bullet reports only hits nearer than this: one step past the hit lets another collider
        // at the very same distance be reported too, and the tie goes to the one registered first.
        // A yes-or-no ray sets it to zero instead, which stops the shape tests still running and
        // skips every object after this one.
        m_closestHitFraction = any ? btScalar(0) : std::nextafter(fraction, 1.0f);
        return m_closestHitFraction;
    }
};

// ---------------------------------------------------------------------------------------------
// Narrow masks
//
// Most probes look for one or two layers that only a handful of objects stand on (the tower's
// base, a see-through wall). Such a ray tests those objects alone instead of walking the whole
// broadphase tree, and gives the same answer: it meets exactly the objects the walk would reach
// (a leaf the walk reaches passes the same box test as every node above it, and a node's box
// holds its children's), in the walk's own order, and every other object the walk reaches is
// refused by the object-level test before anything happens.

/// Objects tested one by one rather than through the tree; more and the tree walk is cheaper.
constexpr size_t kMaxCandidates = 24;

/// The objects of the simulation that stand on the layers of a mask, remembered while the
/// simulation holds the same objects and no object joined or left one of those layers.
class Candidates {
public:
    /// Objects that any query of `layerMask` could hit (a superset: the object-level test still
    /// decides), or null when there are more than kMaxCandidates.
    const std::vector<btCollisionObject*>* For(btCollisionWorld& world, int layerMask) {
        auto& broadphase = static_cast<btDbvtBroadphase&>(*world.getBroadphase());
        const int count = world.getNumCollisionObjects();
        if (&broadphase != broadphase_ || broadphase.m_gid != proxies_ || count != objects_ || resets_ != seenResets_) {
            if (!listening_) {
                // A fresh simulation may reuse the old one's memory and proxy numbers.
                listening_ = true;
                World::AddResetListener([] { ++resets_; });
            }
            broadphase_ = &broadphase;
            proxies_ = broadphase.m_gid;
            objects_ = count;
            seenResets_ = resets_;
            for (Entry& e : entries_) e.fresh = false;
        }
        Entry* entry = nullptr;
        for (Entry& e : entries_)
            if (e.mask == layerMask) entry = &e;
        if (!entry) {
            entry = &entries_.emplace_back();
            entry->mask = layerMask;
        }
        const uint64_t layers = LayerStamps(layerMask);
        if (entry->layers != layers) entry->fresh = false;
        if (!entry->fresh) Gather(world);
        return entry->tooMany ? nullptr : &entry->objects;
    }

private:
    struct Entry {
        int mask = 0;
        bool fresh = false;
        bool tooMany = false;
        bool gathering = false;
        uint64_t layers = 0;  ///< sum of the layer stamps of the mask when gathered
        std::vector<btCollisionObject*> objects;
    };

    static uint64_t LayerStamps(int mask) {
        uint64_t sum = 0;
        for (uint32_t bits = static_cast<uint32_t>(mask); bits; bits &= bits - 1) sum += Object::layerStamp(std::countr_zero(bits));
        return sum;
    }

    /// Layers of an object's colliders, one bit each (whatever their state: the object-level
    /// test looks at that at query time).
    static uint32_t LayerBits(const btCollisionObject& obj) {
        auto* so = static_cast<const SimObject*>(obj.getUserPointer());
        if (!so) return 0;
        auto bit = [](const ColliderImpl* c) { return c && c->owner ? 1u << (c->owner->object().layer() & 31) : 0u; };
        if (so->kind != SimObject::Kind::Body) return bit(so->collider);
        uint32_t bits = 0;
        for (const ColliderImpl* c : so->body->solids) bits |= bit(c);
        return bits;
    }

    /// Fills every stale entry in one pass over the objects.
    void Gather(btCollisionWorld& world) {
        uint32_t stale = 0;
        for (Entry& e : entries_) {
            e.gathering = !e.fresh;
            if (e.gathering) {
                e.fresh = true;
                e.tooMany = false;
                e.layers = LayerStamps(e.mask);
                e.objects.clear();
                stale |= static_cast<uint32_t>(e.mask);
            }
        }
        const btCollisionObjectArray& all = world.getCollisionObjectArray();
        for (int i = 0; i < all.size(); ++i) {
            const uint32_t bits = LayerBits(*all[i]) & stale;
            if (!bits) continue;
            for (Entry& e : entries_) {
                if (!e.gathering || e.tooMany || !(bits & static_cast<uint32_t>(e.mask))) continue;
                if (e.objects.size() == kMaxCandidates) {
                    e.tooMany = true;
                    e.objects.clear();
                    continue;
                }
                e.objects.push_back(all[i]);
            }
        }
    }

    const btBroadphaseInterface* broadphase_ = nullptr;
    int proxies_ = -1;
    int objects_ = -1;
    uint64_t seenResets_ = 0;
    static inline uint64_t resets_ = 0;
    static inline bool listening_ = false;
    std::vector<Entry> entries_;
};

Candidates& CandidateIndex() {
    static Candidates index;
    return index;
}

/// Whether the broadphase's ray walk meets leaf `a` before leaf `b`: the moving objects' tree
/// before the resting ones', and within a tree each node's second child before its first.
bool WalkedBefore(const btDbvtNode* a, const btDbvtNode* b, const btDbvtBroadphase& broadphase) {
    auto depth = [](const btDbvtNode* n) {
        int d = 0;
        for (; n->parent; n = n->parent) ++d;
        return d;
    };
    int da = depth(a), db = depth(b);
    for (; da > db; --da) a = a->parent;
    for (; db > da; --db) b = b->parent;
    while (a->parent != b->parent) {
        a = a->parent;
        b = b->parent;
    }
    if (!a->parent) return a == broadphase.m_sets[0].m_root;
    return a == a->parent->childs[1];
}

/// The ray of `cb` against the candidates alone, as btCollisionWorld::rayTest would run it.
void RayThroughCandidates(btCollisionWorld& world, const std::vector<btCollisionObject*>& candidates, RayCallback& cb) {
    auto& broadphase = static_cast<btDbvtBroadphase&>(*world.getBroadphase());
    // The walk's own ray set-up and box test (btSingleRayCallback, btDbvt::rayTestInternal).
    btVector3 rayDir = cb.to - cb.from;
    rayDir.normalize();
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = rayDir[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / rayDir[i];
        signs[i] = inverse[i] < 0.0;
    }
    const btScalar lambdaMax = rayDir.dot(cb.to - cb.from);
    const btVector3 rayAabbMin(0, 0, 0), rayAabbMax(0, 0, 0);

    struct Met {
        btCollisionObject* object;
        const btDbvtNode* leaf;
    };
    std::array<Met, kMaxCandidates> met;
    size_t n = 0;
    for (btCollisionObject* obj : candidates) {
        const auto* proxy = static_cast<const btDbvtProxy*>(obj->getBroadphaseHandle());
        if (!proxy || !proxy->leaf) continue;
        const btDbvtNode* leaf = proxy->leaf;
        const btVector3 bounds[2] = {leaf->volume.Mins() - rayAabbMax, leaf->volume.Maxs() - rayAabbMin};
        btScalar tmin = 1.f;
        if (btRayAabb2(cb.from, inverse, signs, bounds, tmin, 0.f, lambdaMax)) met[n++] = {obj, leaf};
    }
    // Which of two hits at the same distance is reported, and how far an untested shape is
    // searched, follow the order of the walk; a yes or no does not depend on it.
    if (!cb.any && n > 1)
        std::sort(met.begin(), met.begin() + static_cast<long>(n),
                  [&](const Met& a, const Met& b) { return WalkedBefore(a.leaf, b.leaf, broadphase); });
    btTransform fromTrans, toTrans;
    fromTrans.setIdentity();
    fromTrans.setOrigin(cb.from);
    toTrans.setIdentity();
    toTrans.setOrigin(cb.to);
    for (size_t i = 0; i < n; ++i) {
        if (cb.m_closestHitFraction == btScalar(0.f)) break;
        btCollisionObject* obj = met[i].object;
        if (cb.needsCollision(obj->getBroadphaseHandle()))
            btCollisionWorld::rayTestSingle(fromTrans, toTrans, obj, obj->getCollisionShape(), obj->getWorldTransform(), cb);
    }
}

bool CastRay(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
             QueryTriggerInteraction q, bool all, RayCallback& cb) {
    const Vector3 dir = Math3::Normalized(direction);
    if (!Finite(origin) || !Finite(dir) || glm::dot(dir, dir) == 0.0f || !(maxDistance > 0.0f)) return false;
    const float length = std::min(maxDistance, kFarDistance);
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.length = length;
    cb.layerMask = layerMask;
    cb.triggers = HitTriggers(q);
    cb.all = all;
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btDiscreteDynamicsWorld& world = DynamicsWorld();
    if (const std::vector<btCollisionObject*>* candidates = CandidateIndex().For(world, layerMask))
        RayThroughCandidates(world, *candidates, cb);
    else
        world.rayTest(cb.from, cb.to, cb);
    return true;
}

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self = nullptr;
    int layerMask;
    bool triggers;
    std::vector<ColliderImpl*> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return obj != self && QueryMayHit(obj, layerMask, triggers);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
        const bool selfFirst = w0->getCollisionObject() == self;
        const btCollisionObject* other = selfFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderImpl* c = ColliderOf(other, selfFirst ? index1 : index0);
        if (ColliderMatches(c, layerMask) && std::find(found.begin(), found.end(), c) == found.end()) found.push_back(c);
        return 0;
    }
};

/// Colliders in the order they were registered.
void SortByRegistration(std::vector<ColliderImpl*>& colliders) {
    std::sort(colliders.begin(), colliders.end(), [](const ColliderImpl* a, const ColliderImpl* b) { return RegisteredFirst(*a, *b); });
}

std::vector<ColliderImpl*> Overlap(const Vector3& position, float radius, int layerMask, bool triggers) {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(position)));
    OverlapCallback cb;
    cb.self = &probe;
    cb.layerMask = layerMask;
    cb.triggers = triggers;
    DynamicsWorld().contactTest(&probe, cb);
    SortByRegistration(cb.found);
    return cb.found;
}

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    int layerMask;
    bool triggers;
    btVector3 from, to;
    float length;
    HitList hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderImpl* c = ColliderOf(r.m_hitCollisionObject, child);
        if (!ColliderMatches(c, layerMask)) return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace ? r.m_hitNormalLocal
                                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.Note(*c, MakeHit(*c, ToGlm(r.m_hitPointLocal), Math3::Normalized(ToGlm(normal)), r.m_hitFraction * length));
        return m_closestHitFraction;
    }
};

/// Notes whether the broadphase holds any object a query could report within the bounds.
struct BoundsCallback : btBroadphaseAabbCallback {
    int layerMask = 0;
    bool triggers = false;
    bool any = false;

    bool process(const btBroadphaseProxy* proxy) override {
        if (!any && QueryMayHit(static_cast<const btCollisionObject*>(proxy->m_clientObject), layerMask, triggers))
            any = true;
        return !any;
    }
};

/// Nearest first; equally far hits in the order their colliders were registered.
std::vector<RaycastHit> SortByDistance(std::vector<HitList::Entry>& entries) {
    std::sort(entries.begin(), entries.end(), [](const HitList::Entry& a, const HitList::Entry& b) {
        if (a.hit.distance != b.hit.distance) return a.hit.distance < b.hit.distance;
        return RegisteredFirst(*a.collider, *b.collider);
    });
    std::vector<RaycastHit> out;
    out.reserve(entries.size());
    for (const HitList::Entry& e : entries) out.push_back(e.hit);
    return out;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RayCallback cb;
    if (!CastRay(origin, direction, maxDistance, layerMask, triggers, false, cb) || !cb.best) return false;
    hit = cb.bestHit;
    return true;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RayCallback cb;
    cb.any = true;
    return CastRay(origin, direction, maxDistance, layerMask, triggers, false, cb) && cb.best;
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    RayCallback cb;
    if (!CastRay(origin, direction, maxDistance, layerMask, triggers, true, cb)) return {};
    return SortByDistance(cb.hits.entries);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 dir = Math3::Normalized(direction);
    if (!Finite(origin) || !Finite(dir) || glm::dot(dir, dir) == 0.0f || !(radius > 0.0f) || !(maxDistance >= 0.0f)) return {};
    const bool hitTriggers = HitTriggers(triggers);
    HitList start;
    for (ColliderImpl* c : Overlap(origin, radius, layerMask, hitTriggers)) start.Note(*c, MakeHit(*c, Vector3(0.0f), -dir, 0.0f));
    const float length = std::min(maxDistance, kFarDistance);
    if (length > 0.0f) {
        btSphereShape sphere(radius);
        SweepCallback cb;
        cb.layerMask = layerMask;
        cb.triggers = hitTriggers;
        cb.from = ToBt(origin);
        cb.to = ToBt(origin + dir * length);
        cb.length = length;
        DynamicsWorld().convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), cb.from),
                                        btTransform(btQuaternion::getIdentity(), cb.to), cb);
        // A collider the sphere starts in keeps its start hit.
        for (const HitList::Entry& e : cb.hits.entries)
            if (!start.Holds(e.collider)) start.entries.push_back(e);
    }
    return SortByDistance(start.entries);
}

bool Physics::SphereCastMayHit(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                               int layerMask, QueryTriggerInteraction triggers) {
    const Vector3 dir = Math3::Normalized(direction);
    if (!Finite(origin) || !Finite(dir) || glm::dot(dir, dir) == 0.0f || !(radius > 0.0f) || !(maxDistance >= 0.0f))
        return false;
    // The box around the whole path, a little wider than the casts' own bounds: whatever they
    // could look at is inside it.
    const float length = std::min(maxDistance, kFarDistance);
    const Vector3 to = origin + dir * length;
    const float reach = radius * 1.01f + 1e-3f;
    const btVector3 lo = ToBt(glm::min(origin, to) - Vector3(reach));
    const btVector3 hi = ToBt(glm::max(origin, to) + Vector3(reach));
    BoundsCallback cb;
    cb.layerMask = layerMask;
    cb.triggers = HitTriggers(triggers);
    DynamicsWorld().getBroadphase()->aabbTest(lo, hi, cb);
    return cb.any;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    if (!Finite(position) || !(radius >= 0.0f)) return out;
    for (ColliderImpl* c : Overlap(position, radius, layerMask, HitTriggers(triggers))) out.push_back(c->owner);
    return out;
}

}  // namespace engine
