#pragma once
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"

namespace engine {
class Animator;
class Object;
}  // namespace engine

namespace tumble {

/// Sets the hand goals of an animated model's inverse-kinematics pass: with `isIK` on, each hand
/// goes to the position and rotation of its goal object at full weight; with it off, the pose is
/// left to the animation. Nothing in the game switches it (setIK has no caller), so all four
/// fields come from the model's template.
///
/// Owned by the animated model's object; the goal objects and the animator are borrowed.
class IKControl : public engine::Component {
public:
    /// One hand's goal as the inverse-kinematics pass takes it.
    struct HandGoal {
        engine::Vector3 position{0.0f};
        engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;  ///< 0 (animation only) to 1 (goal only)
        float rotationWeight = 0.0f;  ///< 0 to 1
    };

    engine::Handle<engine::Object> left;
    engine::Handle<engine::Object> right;
    engine::Handle<engine::Animator> animator;
    bool isIK = false;

    void setIK(bool b, engine::Object* leftGoal, engine::Object* rightGoal);
    /// The inverse-kinematics pass: fills both goals from the state above. Runs after the
    /// animator has posed the model in the frame (our LateUpdate, the model's animator being
    /// created first), so it reads this frame's goal objects.
    void OnAnimatorIK();
    void LateUpdate() override { OnAnimatorIK(); }

    const HandGoal& leftHandGoal() const { return leftGoal_; }
    const HandGoal& rightHandGoal() const { return rightGoal_; }

private:
    HandGoal leftGoal_, rightGoal_;
};

}  // namespace tumble
