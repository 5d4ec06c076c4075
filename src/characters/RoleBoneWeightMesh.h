#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Mathf.h"

namespace tumble {

/// One convex shell of a bone volume: the planes of the shell mesh on the same object, taken in
/// world space when built. Inner shells answer "how far outside am I", outer shells "how deep
/// inside am I"; a volume's weight blends the two.
///
/// Owned by the shell object under the holder's "RigPlanes"; its RoleBoneWeight keeps a handle.
class RoleBoneWeightMesh : public engine::Component {
public:
    struct Face {
        engine::Vector3 n{0.0f};  ///< plane normal, world space
        float d = 0.0f;           ///< points x on the plane have n·x = d
    };

    std::vector<Face> faces;

    /// Collects one plane per distinct triangle plane of the MeshFilter's mesh (first vertex of
    /// each triangle), normals multiplied by normalSign (-1 turns an outward shell inward).
    void Build(float normalSign);
    /// Distance from x to the shell's volume; 0 inside, and 0 when there are no faces.
    float GetDistOutside(const engine::Vector3& x) const;
    /// Distance from x to the nearest plane when inside; 0 outside; the largest float without faces.
    float GetDistInside(const engine::Vector3& x) const;
};

}  // namespace tumble
