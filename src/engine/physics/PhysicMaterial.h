#pragma once
#include <memory>
#include <string>

namespace engine {

/// How the values of two touching colliders' materials are combined. When the two materials
/// ask for different modes, the one with the higher priority wins:
/// Average < Minimum < Multiply < Maximum.
enum class PhysicMaterialCombine { Average = 0, Multiply = 1, Minimum = 2, Maximum = 3 };

/// Surface properties of colliders. Shared by reference (std::shared_ptr): changing a field
/// takes effect for every collider that uses the material at the next physics step.
///
/// Friction model: the contact uses the combined static friction while the two surfaces are at
/// rest relative to each other (tangential speed below Physics::kStaticFrictionSpeed at the start
/// of the step) and the combined dynamic friction while they slide.
struct PhysicMaterial {
    std::string name;
    float dynamicFriction = 0.6f;  ///< 0 upward
    float staticFriction = 0.6f;   ///< 0 upward
    float bounciness = 0.0f;       ///< 0 to 1
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    /// The material colliders use when they have none.
    static const PhysicMaterial& Default();
    /// Combines two values by the winning mode of `a` and `b`.
    static float Combine(float a, float b, PhysicMaterialCombine ma, PhysicMaterialCombine mb);
};

}  // namespace engine
