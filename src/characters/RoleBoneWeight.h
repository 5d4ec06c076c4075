#pragma once
#include <span>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Transform;
}

namespace tumble {

class RoleBoneWeightMesh;

/// One bone volume of the re-skinning painter: an inner and an outer shell. A point inside the
/// inner shell belongs wholly to the bone, one outside the outer shell not at all, and in between
/// the weight falls off with depth. Right-side limbs also paint their left twin through the
/// mirror x -> -x, so only one side's shells need to exist.
///
/// Owned by a shell object under "RigPlanes"; the painter keeps a handle.
class RoleBoneWeight : public engine::Component {
public:
    std::string boneName;
    std::string mirrorBoneName;  ///< may be empty
    int boneIndex = -1;
    int mirrorBoneIndex = -1;
    engine::Handle<RoleBoneWeightMesh> inner;
    engine::Handle<RoleBoneWeightMesh> outer;

    /// Finds both bone indexes by exact object name among `bones` and builds the shells.
    void Build(std::span<engine::Transform* const> bones);
    /// Paints this bone (or its mirror twin) into weights, moving the slot towards 1 by
    /// min(w × opacity, 1); returns w so the caller can reduce its remaining opacity.
    float PaintWeights(const engine::Vector3& x, float opacity, std::span<float> weights, bool mirror) const;
    /// 0..1; 1 when a shell is missing (the hips volume has none and takes whatever is left).
    float GetWeight(const engine::Vector3& x) const;
};

}  // namespace tumble
