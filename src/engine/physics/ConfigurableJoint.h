#pragma once
#include "engine/physics/Joint.h"

namespace engine {

enum class ConfigurableJointMotion { Locked = 0, Limited = 1, Free = 2 };

/// Per-axis joint in the frame given by `axis` (x) and `secondaryAxis` (y).
///
/// Linear motions: Locked axes are held at the anchor; the Limited axes together keep the
/// anchor within `linearLimit.limit` metres of the connected anchor (a one-sided distance: it
/// only pulls back once the limit is reached); Free axes are free.
/// Angular motions: Locked, Limited (x within [lowAngularXLimit, highAngularXLimit] degrees,
/// y within ±angularYLimit, z within ±angularZLimit) or Free.
class ConfigurableJoint : public Joint {
public:
    ConfigurableJoint() : Joint(Kind::Configurable) {}

    Vector3 secondaryAxis() const { return secondaryAxis_; }
    void SetSecondaryAxis(const Vector3& a);
    ConfigurableJointMotion xMotion() const { return motion_[0]; }
    ConfigurableJointMotion yMotion() const { return motion_[1]; }
    ConfigurableJointMotion zMotion() const { return motion_[2]; }
    ConfigurableJointMotion angularXMotion() const { return motion_[3]; }
    ConfigurableJointMotion angularYMotion() const { return motion_[4]; }
    ConfigurableJointMotion angularZMotion() const { return motion_[5]; }
    void SetXMotion(ConfigurableJointMotion m) { SetMotion(0, m); }
    void SetYMotion(ConfigurableJointMotion m) { SetMotion(1, m); }
    void SetZMotion(ConfigurableJointMotion m) { SetMotion(2, m); }
    void SetAngularXMotion(ConfigurableJointMotion m) { SetMotion(3, m); }
    void SetAngularYMotion(ConfigurableJointMotion m) { SetMotion(4, m); }
    void SetAngularZMotion(ConfigurableJointMotion m) { SetMotion(5, m); }
    /// Index 0..2 linear x, y, z; 3..5 angular x, y, z.
    ConfigurableJointMotion motion(int index) const { return motion_[index]; }
    void SetMotion(int index, ConfigurableJointMotion m);

    SoftJointLimit linearLimit() const { return linearLimit_; }
    void SetLinearLimit(const SoftJointLimit& l);
    SoftJointLimit lowAngularXLimit() const { return lowAngularX_; }
    void SetLowAngularXLimit(const SoftJointLimit& l);
    SoftJointLimit highAngularXLimit() const { return highAngularX_; }
    void SetHighAngularXLimit(const SoftJointLimit& l);
    SoftJointLimit angularYLimit() const { return angularY_; }
    void SetAngularYLimit(const SoftJointLimit& l);
    SoftJointLimit angularZLimit() const { return angularZ_; }
    void SetAngularZLimit(const SoftJointLimit& l);

private:
    Vector3 secondaryAxis_{0.0f, 1.0f, 0.0f};
    ConfigurableJointMotion motion_[6] = {ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free,
                                          ConfigurableJointMotion::Free, ConfigurableJointMotion::Free};
    SoftJointLimit linearLimit_;
    SoftJointLimit lowAngularX_;
    SoftJointLimit highAngularX_;
    SoftJointLimit angularY_;
    SoftJointLimit angularZ_;
};

}  // namespace engine
