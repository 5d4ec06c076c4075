#pragma once
#include <limits>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

/// Class-wide physics settings and scene queries. Settings return to their defaults on
/// World::Reset. Layer masks are ints with bit n standing for layer n.
class Physics {
public:
    static constexpr int kAllLayers = -1;
    /// Default query mask: every layer except 2 ("Ignore Raycast").
    static constexpr int kDefaultRaycastLayers = ~(1 << 2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    /// m/s: below this tangential speed a contact counts as at rest (static friction).
    static constexpr float kStaticFrictionSpeed = 0.05f;
    /// m: contacts closer than this are reported to the contact calls.
    static constexpr float kContactOffset = 0.01f;

    /// m/s², default (0, -9.81, 0).
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    /// Whether UseGlobal queries report triggers; default true.
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    /// Layer collision matrix (symmetric; every pair collides by default). Takes effect at once,
    /// for pairs already touching too.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    /// Per-pair switch between two colliders; kept while both exist.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    /// Pairs of colliders switched off by IgnoreCollision whose colliders both still exist
    /// (a collider that is deleted takes its pairs with it). Diagnostics and tests.
    static size_t IgnoredPairCount();
    /// IgnoreCollision for every collider of `a`'s subtree against every collider of `b`'s.
    static void IgnoreCollisionBetween(Object& a, Object& b, bool ignore = true);

    /// Closest hit along the ray within maxDistance; of colliders hit at the very same distance,
    /// the one registered first. A collider that contains the origin is not hit; mesh colliders
    /// are hit on their front faces only.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider hit along the ray (one hit per collider), nearest first; equally far hits
    /// in the order their colliders were registered.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider a sphere of `radius` touches when swept from origin along direction,
    /// nearest first, equally far hits in the order their colliders were registered. Colliders
    /// that overlap the sphere at the start are reported with distance 0, point zero and the
    /// normal opposite to the direction.
    static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                                 float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A cheap bounds test before a run of sphere casts: false when no SphereCastAll along this
    /// path with `radius` or less, the same mask and triggers, could report anything. True does
    /// not promise a hit.
    static bool SphereCastMayHit(const Vector3& origin, float radius, const Vector3& direction,
                                 float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every collider overlapping the sphere, in the order they were registered.
    static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask = kAllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// Writes moved transforms into the simulation now (the step does this by itself).
    static void SyncTransforms();
};

}  // namespace engine
