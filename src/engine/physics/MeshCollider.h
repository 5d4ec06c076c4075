#pragma once
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// Triangle data of a mesh collider, shared between colliders (object-local coordinates).
struct PhysicsMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  ///< three vertex indices per triangle, counter-clockwise front
};

/// A triangle mesh. Static colliders use the triangles as they are (rays hit front faces only);
/// convex colliders (and every mesh collider on a non-kinematic body) use the convex hull of
/// the vertices.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(Kind::Mesh) {}
    std::shared_ptr<const PhysicsMesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<const PhysicsMesh> mesh);
    bool convex() const { return convex_; }
    void SetConvex(bool convex);

private:
    std::shared_ptr<const PhysicsMesh> mesh_;
    bool convex_ = false;
};

}  // namespace engine
