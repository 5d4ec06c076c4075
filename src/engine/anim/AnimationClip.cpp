/*
 * Keeps keys and events sorted by time as they are added, and turns a clip time into a pose.
 * SampleAnimation walks the bindings, resolves each path from the root, and reads the bound curve
 * through evaluators that share one segment search and blend the two neighbouring keys. That
 * search is binary, so unsorted keys would give wrong segments. Wrapping the time of a looping
 * clip is left to the caller; a time outside the keys holds the nearest end value.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/Object.h"
#include "engine/Transform.h"

namespace engine {

namespace {

template <class Key>
void SortKeys(std::vector<Key>& keys) {
    // Stable, so keys with equal times keep their given order. Two keys at one time make a jump,
    // and the later of them holds from that time on.
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

/// Index i of the segment [keys[i], keys[i+1]] holding `time` and the fraction inside it.
/// Callers handle the empty and single-key cases.
template <class Key>
std::pair<size_t, float> Segment(const std::vector<Key>& keys, float time) {
    // With keys at 0, 1 and 3 s, time 1.5 finds index 2 and gives {1, 0.25}; time 3 runs past the
    // end and gives {1, 1}, the last key itself. That case needs at least two keys, or size() - 2
    // would wrap around.
    auto upper = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& k) { return t < k.time; });
    size_t i = static_cast<size_t>(upper - keys.begin());
    if (i == 0) return {0, 0.0f};
    if (i >= keys.size()) return {keys.size() - 2, 1.0f};
    const Key& a = keys[i - 1];
    const Key& b = keys[i];
    const float span = b.time - a.time;
    return {i - 1, span > 0.0f ? (time - a.time) / span : 1.0f};
}

Vector3 EvaluateVector(const std::vector<AnimationClip::Vector3Key>& keys, float time) {
    if (keys.empty()) return Vector3(0.0f);
    if (keys.size() == 1) return keys.front().value;
    auto [i, f] = Segment(keys, time);
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Quaternion EvaluateRotation(const std::vector<AnimationClip::QuaternionKey>& keys, float time) {
    if (keys.empty()) return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    if (keys.size() == 1) return keys.front().value;
    auto [i, f] = Segment(keys, time);
    return Math3::Slerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortKeys(keys_); }

void AnimationCurve::AddKey(float time, float value) {
    keys_.push_back({time, value});
    SortKeys(keys_);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (keys_.size() == 1) return keys_.front().value;
    auto [i, f] = Segment(keys_, time);
    return keys_[i].value + (keys_[i + 1].value - keys_[i].value) * f;
}

void AnimationClip::AddPositionCurve(std::string path, std::vector<Vector3Key> keys) {
    SortKeys(keys);
    bindings_.push_back({std::move(path), Property::Position, std::move(keys), {}, {}, {}});
}

void AnimationClip::AddRotationCurve(std::string path, std::vector<QuaternionKey> keys) {
    SortKeys(keys);
    bindings_.push_back({std::move(path), Property::Rotation, {}, std::move(keys), {}, {}});
}

void AnimationClip::AddEulerCurve(std::string path, std::vector<Vector3Key> keysDegrees) {
    SortKeys(keysDegrees);
    bindings_.push_back({std::move(path), Property::Euler, std::move(keysDegrees), {}, {}, {}});
}

void AnimationClip::AddScaleCurve(std::string path, std::vector<Vector3Key> keys) {
    SortKeys(keys);
    bindings_.push_back({std::move(path), Property::Scale, std::move(keys), {}, {}, {}});
}

void AnimationClip::AddFloatCurve(std::string path, AnimationCurve curve, FloatSetter setter) {
    bindings_.push_back({std::move(path), Property::Float, {}, {}, std::move(curve), std::move(setter)});
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Clamped against the length as it is now, so the length has to be set before events are
    // added.
    event.time = std::clamp(event.time, 0.0f, length());
    auto at = std::upper_bound(events_.begin(), events_.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events_.insert(at, std::move(event));
}

void AnimationClip::SampleAnimation(Transform& root, float time) const {
    // Bindings apply in the order they were added, so when two write the same property of one
    // object, such as a Rotation and an Euler curve, the later one wins.
    for (const Binding& b : bindings_) {
        Transform* target = b.path.empty() ? &root : root.Find(b.path);
        if (!target) continue;
        switch (b.property) {
            case Property::Position: target->SetLocalPosition(EvaluateVector(b.vectorKeys, time)); break;
            case Property::Rotation: target->SetLocalRotation(EvaluateRotation(b.rotationKeys, time)); break;
            case Property::Euler: target->SetLocalRotation(Math3::Euler(EvaluateVector(b.vectorKeys, time))); break;
            case Property::Scale: target->SetLocalScale(EvaluateVector(b.vectorKeys, time)); break;
            case Property::Float:
                if (b.setter) b.setter(target->object(), b.curve.Evaluate(time));
                break;
        }
    }
}

}  // namespace engine
