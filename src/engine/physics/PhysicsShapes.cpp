// Collision shapes of the colliders and the layer's own distance-limit constraint.
#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics_detail {
namespace {

// Turns a collider's settings and scale into a Bullet collision shape, and answers geometric
// questions about such shapes: where a segment enters one, whether it holds a point, and which of
// its points is nearest. BuildShape also leaves side data on the ColliderImpl, and ExactRay later
// reads the hull faces from it, so shape and faces must come from the same build. The questions
// are worked out in the shape's own frame, with points carried in and results carried back by the
// leaf transform. The constraint at the end is independent of the shapes: it gives the solver one
// row that keeps two pivots within a distance.
constexpr float kPi = 3.14159265358979f;
// Floor for radii and half extents, so a zero size or scale still yields a shape with some
// thickness and a volume above zero.
constexpr float kMinSize = 1e-4f;
/// Hulls of more corners keep Bullet's ray test (finding their faces would cost more than it saves).
constexpr size_t kMaxPlaneCorners = 64;

float MaxAbs(float a, float b) { return std::max(std::abs(a), std::abs(b)); }

/// The faces of the hull of `points`: every plane through three corners with no corner outside
/// it, once each (outward unit normal in xyz, offset in w).
std::vector<btVector4> HullPlanes(const std::vector<btVector3>& points) {
    // Needs at least one point, since the bounds start from the first; BuildShape has already
    // turned away meshes without vertices.
    std::vector<btVector4> planes;
    const size_t n = points.size();
    btVector3 lo = points[0], hi = points[0];
    for (const btVector3& p : points) {
        lo.setMin(p);
        hi.setMax(p);
    }
    // The slack grows with the hull, because rounding errors do: a diagonal of 10 gives 1e-4,
    // while hulls smaller than one unit keep 1e-5.
    const btScalar tolerance = 1e-5f * std::max(btScalar(1), (hi - lo).length());
    // Every triple is checked against every corner, so the work grows with the fourth power of the
    // count: 64 corners make 41,664 triples and about 2.7 million side tests. This is why the
    // caller limits the corners.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            for (size_t k = j + 1; k < n; ++k) {
                btVector3 normal = (points[j] - points[i]).cross(points[k] - points[i]);
                // Repeated corners or three in a line span no plane, and their near-zero cross
                // product could not be normalised.
                if (normal.length2() < 1e-12f) continue;
                normal.normalize();
                btScalar d = normal.dot(points[i]);
                bool above = false, below = false;
                for (const btVector3& p : points) {
                    const btScalar side = normal.dot(p) - d;
                    above = above || side > tolerance;
                    below = below || side < -tolerance;
                }
                // Corners on both sides mean the plane cuts through the hull and is not a face.
                if (above && below) continue;
                // All the other corners lie on the outer side, so the normal points inward;
                // negating both normal and offset keeps the same plane but faces it outward.
                if (above) {
                    normal = -normal;
                    d = -d;
                }
                // A face with more than three corners is found once per triple. Each side of a
                // cube has four corners and so four triples, of which only the first is stored.
                const bool known = std::any_of(planes.begin(), planes.end(), [&](const btVector4& q) {
                    return btVector3(q.x(), q.y(), q.z()).dot(normal) > 1 - 1e-6f && std::abs(q.w() - d) <= tolerance;
                });
                if (!known) planes.emplace_back(normal.x(), normal.y(), normal.z(), d);
            }
    return planes;
}

/// Entry of the segment o + t·v (t in [0, 1]) into the sphere of radius r at the origin.
bool SegmentEntersSphere(const btVector3& o, const btVector3& v, btScalar r, btScalar& t) {
    // Solves a·t² + 2b·t + c = 0, with b as half the usual middle term. For o = (-3,0,0), v =
    // (4,0,0) and r = 1: a = 16, b = -12, c = 8, disc = 16, so t = (12 - 4) / 16 = 0.5, which is x
    // = -1.
    const btScalar a = v.dot(v), b = o.dot(v), c = o.dot(o) - r * r;
    const btScalar disc = b * b - a * c;
    // The length is zero for a capsule ray running parallel to the axis, once its part along the
    // axis is removed; dividing by it would be meaningless.
    if (a <= 0 || disc < 0) return false;
    t = (-b - std::sqrt(disc)) / a;
    // The smaller root is the entry. It is negative when the segment starts inside the sphere, so
    // such a start reports no entry.
    return t >= 0 && t <= 1;
}

}  // namespace

// Builds the shape at its scaled size and returns null for a mesh that has nothing to collide
// with, so callers must handle null. The volume stays zero for triangle meshes and for null
// results.
std::unique_ptr<btCollisionShape> BuildShape(ColliderImpl& c, const Vector3& scale, bool convexOnly) {
    // A triangle shape built earlier refers to this mesh without owning it, so it must not be used
    // once this call has begun.
    c.triangles.reset();
    c.volume = 0.0f;
    switch (c.owner->kind()) {
        case Collider::Kind::Sphere: {
            const auto& s = static_cast<const SphereCollider&>(*c.owner);
            // A sphere cannot stretch, so the largest scale by magnitude wins: radius 0.5 under
            // scale (1, -3, 2) becomes 1.5.
            const float r = std::max(kMinSize, s.radius() * std::max(MaxAbs(scale.x, scale.y), std::abs(scale.z)));
            c.volume = 4.0f / 3.0f * kPi * r * r * r;
            return std::make_unique<btSphereShape>(r);
        }
        case Collider::Kind::Box: {
            const auto& b = static_cast<const BoxCollider&>(*c.owner);
            const Vector3 half = glm::max(glm::abs(b.size() * scale) * 0.5f, Vector3(kMinSize));
            c.volume = 8.0f * half.x * half.y * half.z;
            auto shape = std::make_unique<btBoxShape>(ToBt(half));
            // The margin lies within the given half extents, so it does not enlarge the box. It
            // shrinks for thin boxes: a smallest half extent of 0.05 gives 0.01, and from 0.2
            // upward it stays at 0.04.
            shape->setMargin(std::min(0.04f, 0.2f * std::min(half.x, std::min(half.y, half.z))));
            return shape;
        }
        case Collider::Kind::Capsule: {
            const auto& cc = static_cast<const CapsuleCollider&>(*c.owner);
            // The axis indexes the scale vector below, so an out-of-range direction must be
            // clamped first.
            const int axis = std::clamp(cc.direction(), 0, 2);
            const float radialScale = axis == 0 ? MaxAbs(scale.y, scale.z) : axis == 1 ? MaxAbs(scale.x, scale.z) : MaxAbs(scale.x, scale.y);
            const float r = std::max(kMinSize, cc.radius() * radialScale);
            // The collider's height includes both caps, while Bullet wants only the straight part.
            // Radius 0.5 and height 2 leave a cylinder of 1; height 0.6 is raised to 1 and leaves
            // 0, which is a sphere.
            const float h = std::max(2.0f * r, cc.height() * std::abs(scale[axis]));
            const float cylinder = h - 2.0f * r;
            c.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
        case Collider::Kind::Mesh: {
            const auto& mc = static_cast<const MeshCollider&>(*c.owner);
            auto mesh = mc.sharedMesh();
            if (!mesh || mesh->vertices.empty()) {
                Log::Warn("Physics", "mesh collider without a mesh on " + c.owner->name());
                return nullptr;
            }
            // convexOnly forces a hull even for a mesh not marked convex, which fills in its
            // hollows.
            if (mc.convex() || convexOnly) {
                auto hull = std::make_unique<btConvexHullShape>();
                Vector3 lo(1e30f), hi(-1e30f);
                std::vector<btVector3> corners;
                for (const Vector3& v : mesh->vertices) {
                    const Vector3 p = v * scale;
                    // Passing false postpones the bounds update, which recalcLocalAabb then does
                    // once for all the points.
                    hull->addPoint(ToBt(p), false);
                    corners.push_back(ToBt(p));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
                hull->recalcLocalAabb();
                // Old faces must not outlive the old hull: a mesh over the corner limit gets none,
                // and ExactRay takes an empty list to mean that Bullet has to test the shape.
                c.hullPlanes.clear();
                if (corners.size() <= kMaxPlaneCorners) c.hullPlanes = HullPlanes(corners);
                const Vector3 size = hi - lo;
                // This is the volume of the bounds, larger than the hull's own unless the hull is
                // an axis-aligned box. The floor keeps a flat mesh above zero.
                c.volume = std::max(1e-9f, size.x * size.y * size.z);
                return hull;
            }
            c.triangles = std::make_unique<btTriangleMesh>();
            const auto& idx = mesh->triangles;
            const int count = static_cast<int>(mesh->vertices.size());
            for (size_t i = 0; i + 2 < idx.size(); i += 3) {
                // One bad index drops its whole triangle and the rest still load. One or two
                // leftover indices at the end are ignored by the loop condition.
                if (idx[i] < 0 || idx[i + 1] < 0 || idx[i + 2] < 0 || idx[i] >= count || idx[i + 1] >= count || idx[i + 2] >= count)
                    continue;
                c.triangles->addTriangle(ToBt(mesh->vertices[static_cast<size_t>(idx[i])] * scale),
                                         ToBt(mesh->vertices[static_cast<size_t>(idx[i + 1])] * scale),
                                         ToBt(mesh->vertices[static_cast<size_t>(idx[i + 2])] * scale));
            }
            // Also reached when every triangle was dropped for bad indices.
            if (c.triangles->getNumTriangles() == 0) {
                Log::Warn("Physics", "mesh collider without triangles on " + c.owner->name());
                c.triangles.reset();
                return nullptr;
            }
            // The shape keeps only a pointer to the triangles, so the collider owns them and must
            // keep them as long as the shape lives.
            return std::make_unique<btBvhTriangleMeshShape>(c.triangles.get(), true);
        }
    }
    return nullptr;
}

namespace {

/// Closest point of a leaf shape to a point, both in the leaf's frame; `inside` tells whether
/// the point lies within the shape.
btVector3 LocalClosest(const btCollisionShape& shape, const btVector3& p, bool& inside) {
    inside = false;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            const btScalar len = p.length();
            // The surface counts as inside. The centre does too, which keeps the division by len
            // away from zero.
            inside = len <= r;
            return inside ? p : p * (r / len);
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 q(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
            // Clamping leaves a point within the box untouched, so exact equality is a sound test
            // here.
            inside = q == p;
            return q;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& c = static_cast<const btCapsuleShape&>(shape);
            const int axis = c.getUpAxis();
            btVector3 onAxis(0, 0, 0);
            // The nearest point of the core segment reduces the rest to a sphere test around that
            // point.
            onAxis[axis] = std::clamp(p[axis], -c.getHalfHeight(), c.getHalfHeight());
            const btVector3 d = p - onAxis;
            const btScalar len = d.length();
            inside = len <= c.getRadius();
            return inside ? p : onAxis + d * (c.getRadius() / len);
        }
        default: {
            // Hulls and meshes: the nearest point of the box around the shape.
            btVector3 lo, hi;
            // The inside flag stays false here even for a point within the box, so ShapeContains
            // never reports a hull or mesh as holding a point.
            shape.getAabb(btTransform::getIdentity(), lo, hi);
            btVector3 q(std::clamp(p.x(), lo.x(), hi.x()), std::clamp(p.y(), lo.y(), hi.y()), std::clamp(p.z(), lo.z(), hi.z()));
            return q;
        }
    }
}

}  // namespace

RayMeets ExactRay(const ColliderImpl& c, const btCollisionShape& shape, const btTransform& leaf, const btVector3& from,
                  const btVector3& to, btScalar& fraction, btVector3& normal) {
    // Both ends move into the shape's frame. The transform is rigid, so a fraction found there
    // holds for the world segment as well.
    const btVector3 o = leaf.invXform(from);
    const btVector3 v = leaf.invXform(to) - o;
    btVector3 n(0, 0, 0);
    btScalar t = 0;
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const btScalar r = static_cast<const btSphereShape&>(shape).getRadius();
            // A start within or on the sphere is a miss, wherever the segment goes afterwards.
            if (o.length2() <= r * r || !SegmentEntersSphere(o, v, r, t)) return RayMeets::Miss;
            n = o + v * t;
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& cap = static_cast<const btCapsuleShape&>(shape);
            const int axis = cap.getUpAxis();
            const btScalar r = cap.getRadius(), h = cap.getHalfHeight();
            btVector3 onAxis(0, 0, 0);
            onAxis[axis] = std::clamp(o[axis], -h, h);
            if ((o - onAxis).length2() <= r * r) return RayMeets::Miss;
            bool met = false;
            // The side: the segment across the axis meets the circle of radius r.
            btVector3 oc = o, vc = v;
            oc[axis] = 0;
            vc[axis] = 0;
            btScalar ts;
            // The circle test ignores the axis, so the meeting point counts only where it falls on
            // the straight part between the caps.
            if (SegmentEntersSphere(oc, vc, r, ts) && std::abs(o[axis] + v[axis] * ts) <= h) {
                t = ts;
                n = oc + vc * ts;
                met = true;
            }
            // The caps.
            for (const btScalar end : {-h, h}) {
                btVector3 centre(0, 0, 0);
                centre[axis] = end;
                btScalar te;
                if (SegmentEntersSphere(o - centre, v, r, te) && (!met || te < t)) {
                    const btScalar along = o[axis] + v[axis] * te;
                    if (end < 0 ? along > end : along < end) continue;  // inside the side's reach
                    t = te;
                    n = o + v * te - centre;
                    met = true;
                }
            }
            if (!met) return RayMeets::Miss;
            break;
        }
        case BOX_SHAPE_PROXYTYPE:
        case CONVEX_HULL_SHAPE_PROXYTYPE: {
            // Clip the segment by the faces (the hull grown by its margin, as Bullet rounds it).
            btVector4 boxFaces[6];
            const btVector4* faces = boxFaces;
            size_t count = 6;
            if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
                const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
                for (int i = 0; i < 3; ++i) {
                    btVector3 axis(0, 0, 0);
                    axis[i] = 1;
                    boxFaces[2 * i] = btVector4(axis.x(), axis.y(), axis.z(), half[i]);
                    boxFaces[2 * i + 1] = btVector4(-axis.x(), -axis.y(), -axis.z(), half[i]);
                }
            } else {
                // Without faces nothing can be decided here, and RayCallback lets Bullet's own
                // test run instead.
                if (c.hullPlanes.empty()) return RayMeets::Untested;
                faces = c.hullPlanes.data();
                count = c.hullPlanes.size();
            }
            // A box's half extents already include its margin, while hull faces pass through the
            // bare corners and have to be moved outward.
            const btScalar grow = shape.getShapeType() == BOX_SHAPE_PROXYTYPE ? 0 : shape.getMargin();
            // The segment is inside the convex shape between the last face it enters and the first
            // it leaves. For a box of half extent 1 and a segment from x = -3 to x = 5, the -x
            // face gives -2 / -8 = 0.25 and the +x face 4 / 8 = 0.5, so the hit is at 0.25, where
            // x = -1.
            btScalar enter = 0, exit = 1;
            bool entered = false;
            for (size_t i = 0; i < count; ++i) {
                const btVector3 fn(faces[i].x(), faces[i].y(), faces[i].z());
                const btScalar inside = faces[i].w() + grow - fn.dot(o);  // >= 0: o on the inner side
                const btScalar towards = fn.dot(v);
                // A segment parallel to a face never crosses it: starting outside rules out a hit,
                // and starting inside puts no limit on the range.
                if (towards == 0) {
                    if (inside < 0) return RayMeets::Miss;
                    continue;
                }
                const btScalar at = inside / towards;
                if (towards < 0) {
                    // Only a face the start lies outside of can be entered, and the latest such
                    // entry supplies the hit normal.
                    if (inside < 0 && at > enter) {
                        enter = at;
                        n = fn;
                        entered = true;
                    }
                } else if (at < exit) {
                    exit = at;
                }
                if (inside < 0 && towards > 0) return RayMeets::Miss;  // leaving a face it is outside of
            }
            // With no face entered, the start is already inside, which counts as a miss. An entry
            // beyond the exit means the segment passes beside the shape or, as exit starts at 1,
            // ends before reaching it.
            if (!entered || enter > exit) return RayMeets::Miss;
            t = enter;
            break;
        }
        default:
            return RayMeets::Untested;
    }
    fraction = t;
    // Spheres and capsules leave a normal as long as their radius, so it is brought to unit length
    // here before being rotated into the world.
    normal = leaf.getBasis() * n.normalized();
    return RayMeets::Hit;
}

// Exact for spheres, boxes and capsules, surface included; a collider without a shape holds
// nothing.
bool ShapeContains(const ColliderImpl& c, const btVector3& worldPoint) {
    if (!c.shape) return false;
    bool inside = false;
    LocalClosest(*c.shape, LeafTransform(c).invXform(worldPoint), inside);
    return inside;
}

// Returns the point itself when it is inside or the collider has no shape. For hulls and meshes
// the answer lies on the box around the shape in its own frame, not necessarily on the surface.
Vector3 ClosestPointOn(const ColliderImpl& c, const Vector3& worldPoint) {
    if (!c.shape) return worldPoint;
    const btTransform tr = LeafTransform(c);
    bool inside = false;
    const btVector3 local = LocalClosest(*c.shape, tr.invXform(ToBt(worldPoint)), inside);
    // Returning the caller's own point avoids the rounding of a trip through the local frame and
    // back.
    return inside ? worldPoint : ToGlm(tr * local);
}

// ---------------------------------------------------------------------------------------------

MaxDistanceConstraint::MaxDistanceConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA,
                                             const btVector3& pivotB, btScalar limit)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b), pivotA_(pivotA), pivotB_(pivotB), limit_(limit), toWorld_(false) {}

// Ties one body to a fixed place: worldPoint is in world space, unlike pivotA, and toWorld_ tells
// getInfo2 not to transform it.
MaxDistanceConstraint::MaxDistanceConstraint(btRigidBody& a, const btVector3& pivotA, const btVector3& worldPoint,
                                             btScalar limit)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a), pivotA_(pivotA), pivotB_(worldPoint), limit_(limit), toWorld_(true) {}

void MaxDistanceConstraint::getInfo1(btConstraintInfo1* info) {
    // Must match what getInfo2 fills in, which is row zero alone.
    info->m_numConstraintRows = 1;
    info->nub = 5;
}

void MaxDistanceConstraint::getInfo2(btConstraintInfo2* info) {
    const btTransform& ta = m_rbA.getCenterOfMassTransform();
    // Pivots are measured from the centre of mass, in the body's frame; rotating one gives the
    // lever arm through which the pull also turns the body.
    const btVector3 rA = ta.getBasis() * pivotA_;
    const btVector3 pA = ta.getOrigin() + rA;
    btVector3 rB(0, 0, 0), pB = pivotB_;
    if (!toWorld_) {
        const btTransform& tb = m_rbB.getCenterOfMassTransform();
        rB = tb.getBasis() * pivotB_;
        pB = tb.getOrigin() + rB;
    }
    const btVector3 d = pB - pA;
    const btScalar dist = d.length();
    // Direction from A's pivot toward B's; any direction when they coincide (no pull then).
    const btVector3 n = dist > SIMD_EPSILON ? d / dist : btVector3(1, 0, 0);
    btScalar* j1 = info->m_J1linearAxis;
    btScalar* a1 = info->m_J1angularAxis;
    const btVector3 ca = rA.cross(n);
    for (int i = 0; i < 3; ++i) {
        j1[i] = n[i];
        a1[i] = ca[i];
    }
    if (info->m_J2linearAxis) {
        // B's terms are the negatives of A's, so the two bodies receive equal and opposite pulls.
        const btVector3 cb = rB.cross(n);
        for (int i = 0; i < 3; ++i) {
            info->m_J2linearAxis[i] = -n[i];
            info->m_J2angularAxis[i] = -cb[i];
        }
    }
    // J·v is the speed at which A's pivot closes on B's. Beyond the limit the row pulls the
    // excess back at the error-reduction rate; below it the row only stops a closing speed that
    // would overshoot the limit within the step (speculative), so it never pushes apart.
    const btScalar excess = dist - limit_;
    // With fps 60, erp 0.2 and limit 2, a distance of 2.5 asks for a closing speed of 0.5 · 12 =
    // 6. At 1.9 the value is -0.1 · 60 = -6, so the pivots may part at up to 6 units per second,
    // which uses up the remaining 0.1 in exactly one step.
    const btScalar rate = excess > 0 ? info->fps * info->erp : info->fps;
    info->m_constraintError[0] = excess * rate;
    // The solver's impulse may not go below zero, so the row acts like a rope: it can draw the
    // pivots together, with no upper bound on strength, but not push them apart.
    info->m_lowerLimit[0] = 0;
    info->m_upperLimit[0] = SIMD_INFINITY;
}

}  // namespace engine::physics_detail
