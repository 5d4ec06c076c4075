#pragma once
#include <memory>

#include "engine/Color.h"
#include "engine/render/Mesh.h"

namespace engine {

/// Procedural meshes for a game without art files. Every builder returns a new mesh centred on
/// the origin with unit normals, uvs, vertex colours (white unless given) and bounds; faces are
/// flat-shaded where the shape has edges (box, cylinder caps) and smooth elsewhere. Segment
/// counts are clamped to at least 3 around and 1 along.
class MeshBuilder {
public:
    /// Box of the given full size.
    static std::shared_ptr<Mesh> Box(const Vector3& size, Color color = Color::White());
    /// UV sphere.
    static std::shared_ptr<Mesh> Sphere(float radius, int segments = 24, int rings = 16, Color color = Color::White());
    /// Capsule along y: total `height` (>= 2 × radius) including the caps.
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments = 20, int capRings = 6,
                                         Color color = Color::White());
    /// Cylinder along y with caps.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments = 24, Color color = Color::White());
    /// Flat ring sector on the x/z plane (y = 0, facing +y) between two radii, from `startDeg`
    /// sweeping `sweepDeg` (yaw degrees: 0 along +z toward +x). A full ring uses sweep 360.
    static std::shared_ptr<Mesh> RingSector(float innerRadius, float outerRadius, float startDeg, float sweepDeg,
                                            int segments = 48, Color color = Color::White());
    /// Plane on x/z facing +y, `subdivisions` quads per side.
    static std::shared_ptr<Mesh> Plane(float sizeX, float sizeZ, int subdivisions = 1, Color color = Color::White());

    /// Gives every vertex weights for `boneCount` bones stacked along y between the mesh's
    /// lowest and highest vertex: each vertex blends its two nearest bone centres (weights sum
    /// to 1). Bind poses are set for bones at those centres with identity rotation.
    static void SkinAlongY(Mesh& mesh, int boneCount);
};

}  // namespace engine
