#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Ragdoll articulation: a ball joint (anchors held together) with a twist range about `axis`
/// ([lowTwistLimit, highTwistLimit] degrees) and swing ranges about `swingAxis` (±swing1Limit)
/// and about axis × swingAxis (±swing2Limit). A limit of 0 locks that rotation.
class CharacterJoint : public Joint {
public:
    CharacterJoint();
    Vector3 swingAxis() const { return swingAxis_; }
    void SetSwingAxis(const Vector3& a);
    SoftJointLimit lowTwistLimit() const { return lowTwist_; }
    void SetLowTwistLimit(const SoftJointLimit& l);
    SoftJointLimit highTwistLimit() const { return highTwist_; }
    void SetHighTwistLimit(const SoftJointLimit& l);
    SoftJointLimit swing1Limit() const { return swing1_; }
    void SetSwing1Limit(const SoftJointLimit& l);
    SoftJointLimit swing2Limit() const { return swing2_; }
    void SetSwing2Limit(const SoftJointLimit& l);

private:
    Vector3 swingAxis_{0.0f, 1.0f, 0.0f};
    SoftJointLimit lowTwist_{-20.0f};
    SoftJointLimit highTwist_{70.0f};
    SoftJointLimit swing1_{40.0f};
    SoftJointLimit swing2_{40.0f};
};

}  // namespace engine
