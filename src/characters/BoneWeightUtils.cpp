/*
 * Reduces per-bone weights to the four strongest and blends two such sets, scaling results to a
 * sum of 1. Lerp relies on the strongest-first order that FindBestBones produces.
 */
#include "characters/BoneWeightUtils.h"

namespace tumble {

namespace {

void Normalise(engine::BoneWeight& w) {
    const float sum = w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3];
    // An all-zero set stays as it is, which avoids a division by zero.
    if (sum == 0.0f) return;
    for (float& v : w.weight) v /= sum;
}

}  // namespace

// Ties go to the lower index; an empty span, or one with nothing above zero, gives 0.
int BoneWeightUtils::FindBestBone(std::span<const float> weights) {
    int best = 0;
    float bestWeight = 0.0f;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > bestWeight) {
            bestWeight = weights[i];
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Uses up its input, zeroing each picked weight so the next pass finds the runner-up. {0.4, 0.1,
// 0.2, 0.2, 0.1} picks bones 0, 2, 3, 1, whose sum of 0.9 scales the first to 0.444.
engine::BoneWeight BoneWeightUtils::FindBestBones(std::span<float> weights) {
    engine::BoneWeight out;
    for (int slot = 0; slot < 4; ++slot) {
        const int index = FindBestBone(weights);
        out.boneIndex[slot] = index;
        out.weight[slot] = weights.empty() ? 0.0f : weights[static_cast<size_t>(index)];
        if (!weights.empty()) weights[static_cast<size_t>(index)] = 0.0f;
    }
    Normalise(out);
    return out;
}

float BoneWeightUtils::GetWeight(const engine::BoneWeight& weight, int i) {
    return weight.weight[(i >= 0 && i <= 2) ? i : 3];
}

int BoneWeightUtils::GetBoneIndex(const engine::BoneWeight& weight, int i) {
    return weight.boneIndex[(i >= 0 && i <= 2) ? i : 3];
}

// Merges two lists sorted by falling weight, taking the larger scaled head each time and b on a
// tie. A bone present in both fills two slots rather than being added up.
engine::BoneWeight BoneWeightUtils::Lerp(const engine::BoneWeight& a, const engine::BoneWeight& b, float mix) {
    if (mix <= 0.0f) return a;
    if (mix >= 1.0f) return b;
    engine::BoneWeight out;
    int ia = 0;
    int ib = 0;
    for (int slot = 0; slot < 4; ++slot) {
        const float wa = GetWeight(a, ia) * (1.0f - mix);
        const float wb = GetWeight(b, ib) * mix;
        if (wa > wb) {
            out.boneIndex[slot] = GetBoneIndex(a, ia++);
            out.weight[slot] = wa;
        } else {
            out.boneIndex[slot] = GetBoneIndex(b, ib++);
            out.weight[slot] = wb;
        }
    }
    Normalise(out);
    return out;
}

}  // namespace tumble
