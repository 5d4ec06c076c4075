#pragma once
#include "engine/Mathf.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace tumble {

/// Masses, shapes and joint ranges of the ragdoll template and its ball. Lengths in metres,
/// masses in kg, angles in degrees. The defaults make a stubby 1.2 m figure of about 40 kg whose
/// raised hands reach the ball it holds 1.45 m above the root.
struct RagdollSettings {
    // Ball root (the character's rolling sphere; its centre is the root).
    float ballRadius = 0.2f;
    float ballMass = 8.0f;
    // The spring is what keeps a walking body at its height: the torso's lift outweighs the
    // figure, and only the feet carry the rest while it stands. Stiff enough to hold the hips near
    // their rest point, and to pull the ball off the floor when the upper body jumps.
    float ballSpring = 5000.0f;   ///< N/m on the hips once beyond maxDistance
    float ballDamper = 50.0f;     ///< N·s/m
    float ballMinDistance = 0.0f;
    float ballMaxDistance = 0.15f;
    // The walk sets the ball's spin every step and the floor's grip brakes the ball towards it;
    // a strong spin drag makes that braking bite, so walking settles near the rolling speed asked
    // for instead of running away under the walking push.
    float ballAngularDrag = 30.0f;

    // Trunk. Heights are above the root; the hips sit at the spring's rest point.
    float hipsHeight = 0.35f;  ///< ballRadius + ballMaxDistance: the spring rest point
    // Boxes: full sizes, y is the segment's length along the spine.
    engine::Vector3 hipsSize{0.28f, 0.14f, 0.18f};
    engine::Vector3 waistSize{0.26f, 0.14f, 0.16f};
    engine::Vector3 chestSize{0.32f, 0.26f, 0.18f};
    float headRadius = 0.13f;
    float shoulderWidth = 0.19f;   ///< half distance between the shoulders
    float shoulderDrop = 0.05f;    ///< shoulders below the top of the chest

    // Limbs (arms out sideways, legs straight down).
    float armLength = 0.28f;
    float forearmLength = 0.26f;
    float armRadius = 0.05f;
    float handRadius = 0.06f;
    float hipWidth = 0.09f;        ///< half distance between the hip joints
    float thighLength = 0.22f;
    float legLength = 0.2f;
    float legRadius = 0.055f;
    engine::Vector3 footSize{0.1f, 0.05f, 0.2f};  ///< low enough to stay clear of the shin above the ankle

    float hipsMass = 6.0f;
    float waistMass = 4.0f;
    float chestMass = 6.0f;
    float headMass = 3.0f;
    float armMass = 1.2f;
    float forearmMass = 0.9f;
    float handMass = 0.4f;
    float thighMass = 2.0f;
    float legMass = 1.4f;
    float footMass = 0.6f;

    // Grip (static and dynamic friction). Ball and soles multiply with the ground's friction, so
    // the slide's zero grip really glides on any floor.
    float ballFriction = 2.5f;
    float footFriction = 1.0f;
    float floorFriction = 0.6f;  ///< the test stage's floor

    float segmentDrag = 0.05f;
    float segmentAngularDrag = 0.5f;

    // A drop-in reaches the floor at about 38 m/s, 0.75 m a step: a part that ends such a step
    // deep in a slab is pushed out sideways, and by the two slabs of a cut into the cut, where it
    // stays. Every part moving farther than this in a step is swept first (a sphere inside its
    // shape, wider than the floor's 2 cm cuts) and stops where that meets the floor.
    float fastMotionPerStep = 0.1f;  ///< m
    float sweptShare = 0.8f;         ///< of the part's smallest half-thickness

    // Joint ranges. Hinge-like joints (spine, neck, hips, knees, elbows, ankles) "twist" about
    // their bending axis, positive bending forward for hips/elbows and backward for knees; the
    // shoulders and wrists twist about the bone.
    float spineTwist = 20.0f, spineSwing1 = 30.0f, spineSwing2 = 20.0f;
    float neckTwist = 40.0f, neckSwing1 = 40.0f, neckSwing2 = 30.0f;
    float shoulderTwistLow = -70.0f, shoulderTwistHigh = 70.0f, shoulderSwing1 = 85.0f, shoulderSwing2 = 85.0f;
    float elbowTwistLow = -5.0f, elbowTwistHigh = 140.0f, elbowSwing1 = 10.0f, elbowSwing2 = 10.0f;
    float wristTwist = 30.0f, wristSwing1 = 40.0f, wristSwing2 = 40.0f;
    // The low end is the thigh's swing to the front. The jump's impulses fling the light lower
    // legs and feet upwards; with room to swing 90 degrees the legs folded up in front of the
    // body by a different amount from each stance and took a varying share of the take-off with
    // them. 25 degrees still lets the gait stride and the body walk at its speed, and keeps
    // the legs under the body, so the trunk and the ball get a steadier share of the lift.
    float hipTwistLow = -25.0f, hipTwistHigh = 45.0f, hipSwing1 = 40.0f, hipSwing2 = 30.0f;
    float kneeTwistLow = -5.0f, kneeTwistHigh = 130.0f, kneeSwing1 = 5.0f, kneeSwing2 = 5.0f;
    float ankleTwist = 30.0f, ankleSwing1 = 20.0f, ankleSwing2 = 20.0f;

    /// The defaults the registered template uses.
    static RagdollSettings& Defaults();
};

/// Registers "Prefabs/Ragdoll" (built from RagdollSettings::Defaults() at instantiation).
void RegisterRagdollTemplates();

/// Builds a ragdoll hierarchy (segments, joints, name tag, effects, skinning bones) into `root`
/// and adds the Ragdoll component; the template's builder.
void BuildRagdoll(engine::Object& root, const RagdollSettings& settings);

/// The character's ball root as the ragdoll binds to it: rigid body, sphere collider, spring
/// joint, a ground sensor and the body's ColliderController, on the "Ball1" layer.
engine::Object* CreateRagdollBall(const engine::Vector3& position, const RagdollSettings& settings,
                                  engine::Transform* parent = nullptr);

/// A ball root with a ragdoll copy under it, bound: what a character set-up starts from.
/// Returns the ball root.
engine::Object* CreateBoundRagdoll(const engine::Vector3& position, engine::Transform* parent = nullptr);

}  // namespace tumble
