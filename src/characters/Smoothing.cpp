/*
 * Smooths noisy per-sample values by averaging them over a history that the caller owns and passes
 * in on every call. A history can be primed with a fill, so that early results start from a known
 * value; each smoothing call then puts the new sample at the front, trims the tail and returns the
 * mean weighted by a kernel. A second family of calls appends at the back and takes plain means
 * over a window that can skip the newest samples. Nothing is kept between calls except the
 * constant kernels.
 */
#include "characters/Smoothing.h"

#include <algorithm>

namespace tumble {
namespace {

// The weights rise before they fall: 900 at index 0, a peak of 4410 at index 9 (21 * 21 * 10),
// then down to 30 at index 29. The result therefore trails the input, since samples around nine
// calls old count most.
std::array<float, 30> MakeBig() {
    std::array<float, 30> k{};
    for (int32_t i = 0; i < 30; ++i) k[static_cast<size_t>(i)] = static_cast<float>((30 - i) * (30 - i) * (i + 1));
    return k;
}

// Weights grow with the index, from 1 at index 0 to about 100.9 at index 999.
std::array<float, 1000> MakeDecay() {
    std::array<float, 1000> k{};
    for (int i = 0; i < 1000; ++i) k[static_cast<size_t>(i)] = 1.0f + 0.1f * static_cast<float>(i);
    return k;
}

std::array<float, 10> MakeMid() {
    std::array<float, 10> k{};
    for (int i = 0; i < 10; ++i) k[static_cast<size_t>(i)] = static_cast<float>(10 - i);
    return k;
}

// Newest first; a history longer than the kernel (one handed in from elsewhere, or filled for a
// longer kernel) is cut to the kernel's length so every entry has a weight.
template <class T>
void PushFront(std::vector<T>& list, const T& value, size_t n) {
    list.insert(list.begin(), value);
    if (list.size() > n) list.resize(n);
}

}  // namespace

const std::array<float, 4> Smoothing::smoothingKernel = {0.4f, 0.3f, 0.2f, 0.1f};
// The kernels need not sum to 1, because SmoothValue divides by the weights it used; these ten sum
// to 55.
const std::array<float, 10> Smoothing::smoothingKernelMid = MakeMid();
const std::array<float, 30> Smoothing::smoothingKernelBig = MakeBig();
const std::array<float, 1000> Smoothing::decayKernel = MakeDecay();

// The counts 4, 10 and 30 must match the lengths of the kernels used by the SmoothValue variants
// of the same name.
float Smoothing::FillValue(std::vector<float>& list, float value) { return FillValue(list, value, 4); }
float Smoothing::FillValueMid(std::vector<float>& list, float value) { return FillValue(list, value, 10); }
float Smoothing::FillValueBig(std::vector<float>& list, float value) { return FillValue(list, value, 30); }

float Smoothing::FillValue(std::vector<float>& list, float value, std::span<const float> kernel) {
    return FillValue(list, value, static_cast<int>(kernel.size()));
}

// Replaces the whole history. After filling four entries with 0, smoothing in a 10 with the
// default kernel gives 0.4 * 10 = 4, whereas an empty history would give 10 at once. A negative
// count leaves the list empty.
float Smoothing::FillValue(std::vector<float>& list, float value, int count) {
    list.assign(static_cast<size_t>(std::max(count, 0)), value);
    return value;
}

float Smoothing::SmoothValue(std::vector<float>& list, float value) { return SmoothValue(list, value, smoothingKernel); }
float Smoothing::SmoothValueMid(std::vector<float>& list, float value) {
    return SmoothValue(list, value, smoothingKernelMid);
}
float Smoothing::SmoothValueBig(std::vector<float>& list, float value) {
    return SmoothValue(list, value, smoothingKernelBig);
}

float Smoothing::SmoothValue(std::vector<float>& list, float value, std::span<const float> kernel) {
    // With no weights there is nothing to average, so the history is dropped and the value passes
    // through unsmoothed.
    if (kernel.empty()) {
        list.clear();
        return value;
    }
    PushFront(list, value, kernel.size());
    float sum = 0.0f;
    float weights = 0.0f;
    for (size_t i = 0; i < list.size(); ++i) {
        sum += kernel[i] * list[i];
        weights += kernel[i];
    }
    // Dividing by the weights actually used keeps a part-filled history unbiased: {2} with a new 4
    // gives (0.4 * 4 + 0.3 * 2) / 0.7, about 3.14. Weights that sum to zero return the raw value.
    return weights != 0.0f ? sum / weights : value;
}

engine::Vector3 Smoothing::SmoothValue(std::vector<engine::Vector3>& list, const engine::Vector3& value) {
    return SmoothValue(list, value, smoothingKernel);
}
engine::Vector3 Smoothing::SmoothValueMid(std::vector<engine::Vector3>& list, const engine::Vector3& value) {
    return SmoothValue(list, value, smoothingKernelMid);
}
engine::Vector3 Smoothing::SmoothValueBig(std::vector<engine::Vector3>& list, const engine::Vector3& value) {
    return SmoothValue(list, value, smoothingKernelBig);
}

// Same steps as the float version, with one weight applied to all components of a sample.
engine::Vector3 Smoothing::SmoothValue(std::vector<engine::Vector3>& list, const engine::Vector3& value,
                                       std::span<const float> kernel) {
    if (kernel.empty()) {
        list.clear();
        return value;
    }
    PushFront(list, value, kernel.size());
    engine::Vector3 sum{0.0f};
    float weights = 0.0f;
    for (size_t i = 0; i < list.size(); ++i) {
        sum += list[i] * kernel[i];
        weights += kernel[i];
    }
    return weights != 0.0f ? sum / weights : value;
}

void Smoothing::PushValue(std::vector<float>& list, float value, int maxCount) {
    // Leaves room for the new value: with maxCount 3, {1, 2, 3} keeps {2, 3} and becomes {2, 3,
    // 4}. A maxCount of 1 or less still stores the new value alone.
    const size_t keep = maxCount > 1 ? static_cast<size_t>(maxCount - 1) : 0;
    if (list.size() > keep) list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(keep));
    list.push_back(value);
}

float Smoothing::Average(const std::vector<float>& list, int delay, int take) {
    if (list.empty()) return 0.0f;
    const int length = static_cast<int>(list.size());
    // A delay reaching past the history falls back to the oldest sample, whatever take is.
    if (delay >= length) return list[0];
    // The window is [start, end): for {1, 2, 3, 4, 5} with delay 1 and take 2 it covers indices 2
    // and 3, giving 3.5. A negative delay counts as 0, and a short history shrinks the window.
    const int end = length - std::max(delay, 0);
    const int start = std::max(end - take, 0);
    // An empty window (take of 0 or less) has no mean; 0 is the neutral answer.
    if (end <= start) return 0.0f;
    float sum = 0.0f;
    for (int i = start; i < end; ++i) sum += list[static_cast<size_t>(i)];
    return sum / static_cast<float>(end - start);
}

void Smoothing::Unpush(std::vector<float>& list, int samples) {
    // Clamped at both ends, so a negative count removes nothing and a large one empties the list.
    const size_t n = std::min(list.size(), static_cast<size_t>(std::max(samples, 0)));
    list.resize(list.size() - n);
}

}  // namespace tumble
