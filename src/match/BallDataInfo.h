#pragma once

namespace tumble {

/// The physics of one BallData.xml type: the values of the ball's physics material and rigid
/// body. Every field is 0 until its entry is read.
struct BallDataInfo {
    float Bounciness = 0.0f;
    float StaticFriction = 0.0f;
    float DaynamicFriction = 0.0f;
    float Mass = 0.0f;
    float Drag = 0.0f;
    /// Combine modes of the physics material: 0 average, 1 multiply, 2 minimum, 3 maximum.
    int frictionCombine = 0;
    int bounceCombine = 0;

    static constexpr int kCombineAverage = 0;
    static constexpr int kCombineMaximum = 3;
};

}  // namespace tumble
