#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// A spring between the two anchors that acts only while their distance lies outside
/// [minDistance, maxDistance]: force = spring × (distance beyond the band) + damper × (speed of
/// separation), along the line between the anchors; rotation stays free. Integrated implicitly,
/// so any stiffness is stable at the fixed step.
class SpringJoint : public Joint {
public:
    SpringJoint() : Joint(Kind::Spring) {}
    float spring() const { return spring_; }          ///< N/m
    void SetSpring(float s);
    float damper() const { return damper_; }          ///< N·s/m
    void SetDamper(float d);
    float minDistance() const { return minDistance_; }  ///< m
    void SetMinDistance(float d);
    float maxDistance() const { return maxDistance_; }  ///< m
    void SetMaxDistance(float d);
    float tolerance() const { return tolerance_; }    ///< accepted; the band is exact
    void SetTolerance(float t) { tolerance_ = t; }

private:
    float spring_ = 10.0f;
    float damper_ = 0.2f;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
    float tolerance_ = 0.025f;
};

}  // namespace engine
