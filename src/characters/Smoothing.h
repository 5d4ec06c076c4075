#pragma once
#include <array>
#include <span>
#include <vector>

#include "engine/Mathf.h"

namespace tumble {

/// Weighted moving averages over short caller-owned histories. Stateless apart from the kernels.
/// Kernel histories keep the newest sample at index 0; plain buffers (PushValue, Average,
/// Unpush) keep it at the end. The two orders must not be mixed on one list.
class Smoothing {
public:
    Smoothing() = delete;

    static const std::array<float, 4> smoothingKernel;       ///< 0.4, 0.3, 0.2, 0.1
    static const std::array<float, 10> smoothingKernelMid;   ///< 10 - i
    static const std::array<float, 30> smoothingKernelBig;   ///< (30 - i)^2 (i + 1)
    static const std::array<float, 1000> decayKernel;        ///< 1 + 0.1 i

    static float FillValue(std::vector<float>& list, float value);
    static float FillValueMid(std::vector<float>& list, float value);
    static float FillValueBig(std::vector<float>& list, float value);
    static float FillValue(std::vector<float>& list, float value, std::span<const float> kernel);
    static float FillValue(std::vector<float>& list, float value, int count);

    static float SmoothValue(std::vector<float>& list, float value);
    static float SmoothValueMid(std::vector<float>& list, float value);
    static float SmoothValueBig(std::vector<float>& list, float value);
    /// Puts value first, trims the history to the kernel's length and returns the weighted mean.
    static float SmoothValue(std::vector<float>& list, float value, std::span<const float> kernel);

    static engine::Vector3 SmoothValue(std::vector<engine::Vector3>& list, const engine::Vector3& value);
    static engine::Vector3 SmoothValueMid(std::vector<engine::Vector3>& list, const engine::Vector3& value);
    static engine::Vector3 SmoothValueBig(std::vector<engine::Vector3>& list, const engine::Vector3& value);
    static engine::Vector3 SmoothValue(std::vector<engine::Vector3>& list, const engine::Vector3& value,
                                       std::span<const float> kernel);

    /// Drops the oldest entries until fewer than maxCount remain, then appends value.
    static void PushValue(std::vector<float>& list, float value, int maxCount);
    /// Mean of up to `take` samples before the `delay` newest; 0 when there is nothing to take.
    static float Average(const std::vector<float>& list, int delay, int take);
    /// Removes up to `samples` newest entries.
    static void Unpush(std::vector<float>& list, int samples);
};

}  // namespace tumble
