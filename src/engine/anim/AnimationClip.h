#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Mathf.h"

namespace engine {

class Object;
class Transform;

/// One key of a scalar curve.
struct Keyframe {
    float time = 0.0f;  ///< s from the clip start
    float value = 0.0f;
};

/// Piecewise-linear scalar curve. Before the first key it holds the first value, after the last
/// key the last value; an empty curve evaluates to 0. Keys are kept sorted by time.
class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::vector<Keyframe> keys);  // NOLINT: a curve is its keys
    void AddKey(float time, float value);
    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    /// Time of the last key (0 when empty).
    float duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
};

/// A named call made when playback passes `time`. Receivers are the components of the animating
/// object that registered `functionName` (Component::RegisterInvokable); the parameters are
/// readable through Animator::CurrentEvent() while the call runs.
struct AnimationEvent {
    float time = 0.0f;  ///< s from the clip start, 0..length
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

/// Keyframed motion of an object and its descendants, built in code.
///
/// Curves are bound by a path relative to the animated object ("" the object itself,
/// "arm/hand" a descendant, resolved with Transform::Find at every sample; a path that names no
/// object is skipped). A clip is a shared asset: several animators may play it, and events added
/// at run time (AddEvent) reach every one of them from their next update on.
class AnimationClip {
public:
    struct Vector3Key {
        float time = 0.0f;  ///< s
        Vector3 value{0.0f};
    };
    struct QuaternionKey {
        float time = 0.0f;  ///< s
        Quaternion value{1.0f, 0.0f, 0.0f, 0.0f};
    };
    /// Writes a sampled float to a property of the bound object (a fill amount, an alpha...).
    using FloatSetter = std::function<void(Object& target, float value)>;

    explicit AnimationClip(std::string name = {}, float length = 1.0f, bool loop = false)
        : name_(std::move(name)), length_(length), loop_(loop) {}

    const std::string& name() const { return name_; }
    /// s; a clip shorter than 1 ms counts as 1 ms (keeps normalised time finite).
    float length() const { return length_ < 0.001f ? 0.001f : length_; }
    void SetLength(float seconds) { length_ = seconds; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    /// Local position, linear between keys.
    void AddPositionCurve(std::string path, std::vector<Vector3Key> keys);
    /// Local rotation, spherical interpolation between quaternion keys.
    void AddRotationCurve(std::string path, std::vector<QuaternionKey> keys);
    /// Local rotation from Euler angles in degrees (our Euler order, as Math3::Euler), each angle linear.
    void AddEulerCurve(std::string path, std::vector<Vector3Key> keysDegrees);
    /// Local scale, linear between keys.
    void AddScaleCurve(std::string path, std::vector<Vector3Key> keys);
    /// Any float property through a setter.
    void AddFloatCurve(std::string path, AnimationCurve curve, FloatSetter setter);

    /// Adds an event; events stay sorted by time (equal times keep their insertion order).
    /// A time outside 0..length is clamped into it.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// Poses `root`'s subtree at `time` s of clip time (already wrapped or clamped by the caller).
    void SampleAnimation(Transform& root, float time) const;

private:
    enum class Property { Position, Rotation, Euler, Scale, Float };
    struct Binding {
        std::string path;
        Property property;
        std::vector<Vector3Key> vectorKeys;
        std::vector<QuaternionKey> rotationKeys;
        AnimationCurve curve;
        FloatSetter setter;
    };

    std::string name_;
    float length_;
    bool loop_;
    std::vector<Binding> bindings_;
    std::vector<AnimationEvent> events_;
};

}  // namespace engine
