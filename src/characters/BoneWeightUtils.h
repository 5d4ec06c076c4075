#pragma once
#include <span>

#include "engine/render/Mesh.h"

namespace tumble {

/// Operations on the engine's four-slot bone weights, as the re-skinning painter uses them.
/// Holder only: no state.
class BoneWeightUtils {
public:
    BoneWeightUtils() = delete;

    /// The four strongest bones of `weights` (one entry per ragdoll bone), normalised to sum 1.
    /// The array is consumed: every picked entry is set to 0. Slots with nothing left to pick get
    /// bone 0 with weight 0.
    static engine::BoneWeight FindBestBones(std::span<float> weights);
    /// Index of the first largest entry above 0; 0 when no entry is above 0.
    static int FindBestBone(std::span<const float> weights);
    /// Slot 0, 1 or 2 for i = 0, 1, 2; slot 3 for any other i.
    static float GetWeight(const engine::BoneWeight& weight, int i);
    static int GetBoneIndex(const engine::BoneWeight& weight, int i);
    /// Blend of two weights: mix <= 0 gives a, mix >= 1 gives b; otherwise the scaled slots of
    /// both are merged by weight (ties to b) and normalised. A bone in both inputs may appear twice.
    static engine::BoneWeight Lerp(const engine::BoneWeight& a, const engine::BoneWeight& b, float mix);
};

}  // namespace tumble
