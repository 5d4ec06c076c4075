#include "characters/RagdollTemplates.h"

#include "core/Billborad.h"

#include <algorithm>
#include <memory>
#include <string>

#include "characters/ColliderController.h"
#include "characters/CollisionProbe.h"
#include "characters/FootCollider.h"
#include "characters/Ragdoll.h"
#include "core/ClassStatics.h"
#include "core/Names.h"
#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/SpringJoint.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"

namespace tumble {
namespace {

using engine::Vector3;

engine::Object* Child(engine::Object& parent, const char* name, const Vector3& local) {
    engine::Object* o = engine::Object::Create(name, &parent.transform());
    o->transform().SetLocalPosition(local);
    o->SetLayer(names::kLayerPlayer1);
    return o;
}

/// halfThickness: the smallest half-extent of the part's shape (m), which its swept sphere fits in.
engine::Rigidbody* Body(engine::Object& o, float mass, const RagdollSettings& s, float halfThickness) {
    auto* rb = o.AddComponent<engine::Rigidbody>();
    rb->SetMass(mass);
    rb->SetDrag(s.segmentDrag);
    rb->SetAngularDrag(s.segmentAngularDrag);
    rb->SetContinuousCollision(s.fastMotionPerStep, s.sweptShare * halfThickness);
    return rb;
}

float Half(const Vector3& size) { return 0.5f * std::min({size.x, size.y, size.z}); }

void Box(engine::Object& o, const Vector3& size, const Vector3& centre) {
    auto* box = o.AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter(centre);
}

void Capsule(engine::Object& o, float radius, float height, int axis, const Vector3& centre) {
    auto* c = o.AddComponent<engine::CapsuleCollider>();
    c->SetRadius(radius);
    c->SetHeight(std::max(height, 2.0f * radius));
    c->SetDirection(axis);
    c->SetCenter(centre);
}

void Sphere(engine::Object& o, float radius) { o.AddComponent<engine::SphereCollider>()->SetRadius(radius); }

std::shared_ptr<engine::PhysicMaterial> Material(const char* name, float friction) {
    auto m = std::make_shared<engine::PhysicMaterial>();
    m->name = name;
    m->staticFriction = m->dynamicFriction = friction;
    m->frictionCombine = engine::PhysicMaterialCombine::Multiply;
    return m;
}

struct Range {
    float twistLow, twistHigh, swing1, swing2;
};

void Joint(engine::Object& child, engine::Object& parent, const Vector3& axis, const Vector3& swingAxis,
           const Range& r) {
    auto* j = child.AddComponent<engine::CharacterJoint>();
    j->SetAxis(axis);
    j->SetSwingAxis(swingAxis);
    j->SetLowTwistLimit({r.twistLow});
    j->SetHighTwistLimit({r.twistHigh});
    j->SetSwing1Limit({r.swing1});
    j->SetSwing2Limit({r.swing2});
    j->SetConnectedBody(parent.GetComponent<engine::Rigidbody>());
}

struct Arm {
    engine::Object* shoulder;
    engine::Object* arm;
    engine::Object* forearm;
};

// side -1 is the left (the figure faces +z, its right is +x).
Arm BuildArm(engine::Object& chest, float side, const char* prefix, const RagdollSettings& s) {
    const std::string p = prefix;
    const Vector3 out(side, 0.0f, 0.0f);
    engine::Object* shoulder =
        Child(chest, (p + "Shoulder").c_str(), Vector3(side * s.shoulderWidth * 0.5f, s.chestSize.y - s.shoulderDrop, 0.0f));
    engine::Object* arm = Child(*shoulder, (p + "Arm").c_str(), out * (s.shoulderWidth * 0.5f));
    Body(*arm, s.armMass, s, s.armRadius);
    Capsule(*arm, s.armRadius, s.armLength, 0, out * (s.armLength * 0.5f));
    Joint(*arm, chest, out, Vector3(0, 0, 1),
          {s.shoulderTwistLow, s.shoulderTwistHigh, s.shoulderSwing1, s.shoulderSwing2});

    engine::Object* forearm = Child(*arm, (p + "Forearm").c_str(), out * s.armLength);
    Body(*forearm, s.forearmMass, s, s.armRadius * 0.9f);
    Capsule(*forearm, s.armRadius * 0.9f, s.forearmLength, 0, out * (s.forearmLength * 0.5f));
    // Positive bending brings the forearm forward on both sides.
    Joint(*forearm, *arm, Vector3(0, -side, 0), Vector3(0, 0, 1),
          {s.elbowTwistLow, s.elbowTwistHigh, s.elbowSwing1, s.elbowSwing2});

    engine::Object* hand = Child(*forearm, (p + "Hand").c_str(), out * s.forearmLength);
    Body(*hand, s.handMass, s, s.handRadius);
    // Hands are spheres centred on their origin: a filtered grab anchors on the sphere's surface.
    Sphere(*hand, s.handRadius);
    Joint(*hand, *forearm, out, Vector3(0, 0, 1), {-s.wristTwist, s.wristTwist, s.wristSwing1, s.wristSwing2});
    return {shoulder, arm, forearm};
}

struct Leg {
    engine::Object* thigh;
    engine::Object* leg;
};

// Leg frames. The leg drive treats a thigh's and a lower leg's local up axis as the bone's
// direction from its upper joint towards the foot: standing points it straight down, the gait
// swings it forward and back. Both segments are therefore built turned half a turn about the
// bending axis (x), so their up runs down the bone and their forward faces backward; the bending
// axis itself stays the world's x, so the hip and knee ranges read as for an unturned leg. The
// foot is turned back to the figure's own frame, sole down and toes forward.
Leg BuildLeg(engine::Object& hips, float side, const char* prefix, const RagdollSettings& s,
             const std::shared_ptr<engine::PhysicMaterial>& sole) {
    const std::string p = prefix;
    const Vector3 alongBone(0.0f, 1.0f, 0.0f);
    const Vector3 bend(1.0f, 0.0f, 0.0f);
    const engine::Quaternion halfTurn = engine::Math3::AngleAxis(180.0f, bend);
    engine::Object* thigh =
        Child(hips, (p + "Thigh").c_str(), Vector3(side * s.hipWidth, -s.hipsSize.y * 0.5f, 0.0f));
    thigh->transform().SetLocalRotation(halfTurn);
    Body(*thigh, s.thighMass, s, s.legRadius);
    Capsule(*thigh, s.legRadius, s.thighLength, 1, alongBone * (s.thighLength * 0.5f));
    Joint(*thigh, hips, bend, Vector3(0, 0, 1), {s.hipTwistLow, s.hipTwistHigh, s.hipSwing1, s.hipSwing2});

    engine::Object* leg = Child(*thigh, (p + "Leg").c_str(), alongBone * s.thighLength);
    Body(*leg, s.legMass, s, s.legRadius * 0.9f);
    // The shin reaches down to the ankle. While the stand-up has the feet's colliders off, the
    // balancing force still presses the feet down and the shins are what stop the legs on the
    // floor: a shin stopping short let the soles sink 10 cm into the ground, and once the colliders
    // came back the feet stayed stuck in it, so each stance (and each jump from it) began from a
    // different tangle of buried feet. Shin and foot keep colliding, so the foot's box stays
    // below the ankle.
    Capsule(*leg, s.legRadius * 0.9f, s.legLength, 1, alongBone * (s.legLength * 0.5f));
    Joint(*leg, *thigh, bend, Vector3(0, 0, 1), {s.kneeTwistLow, s.kneeTwistHigh, s.kneeSwing1, s.kneeSwing2});

    engine::Object* foot = Child(*leg, (p + "Foot").c_str(), alongBone * s.legLength);
    foot->transform().SetLocalRotation(halfTurn);
    Body(*foot, s.footMass, s, Half(s.footSize));
    // The sole sits level with the bottom of the ball, so both stand on the same floor.
    const float ankleHeight = s.hipsHeight - s.hipsSize.y * 0.5f - s.thighLength - s.legLength;
    const float soleBelowAnkle = ankleHeight + s.ballRadius;
    Box(*foot, s.footSize, Vector3(0.0f, -soleBelowAnkle + s.footSize.y * 0.5f, s.footSize.z * 0.25f));
    Joint(*foot, *leg, bend, Vector3(0, 0, 1), {-s.ankleTwist, s.ankleTwist, s.ankleSwing1, s.ankleSwing2});
    foot->GetComponent<engine::BoxCollider>()->SetSharedMaterial(sole);
    foot->AddComponent<FootCollider>();
    return {thigh, leg};
}

void BuildNameTag(engine::Object& head, const RagdollSettings& s) {
    engine::Object* tag = Child(head, "NameTag", Vector3(0.0f, s.headRadius * 2.0f + 0.35f, 0.0f));
    // The plate turns with the match camera, so the name reads the right way round from behind.
    tag->AddComponent<Billborad>();
    // The name line is a third of a metre high over a character about a metre tall: it faces the
    // camera while the character is seen from above, so on screen it stays well under the
    // character's height and clear of its head. Dark, so it reads on the pale floor and on the
    // sky. The tip stands above it, the life pips below.
    engine::Object* name = Child(*tag, "Name", Vector3(0.0f));
    auto* label = name->AddComponent<engine::TextMesh>();
    label->fontSize = 40;
    label->characterSize = 0.08f;
    label->color = engine::Color(0.1f, 0.1f, 0.25f);
    Child(*name, "Flag", Vector3(-0.3f, 0.0f, 0.0f))->AddComponent<engine::MeshRenderer>();
    auto* tip = Child(*tag, "Tip", Vector3(0.0f, 0.48f, 0.0f))->AddComponent<engine::TextMesh>();
    tip->fontSize = 30;
    tip->characterSize = 0.08f;
    Child(*tag, "LifeNum", Vector3(0.0f, -0.48f, 0.0f));
    engine::Object* vertigo = Child(head, "Vertigo", Vector3(0.0f, s.headRadius * 2.0f + 0.1f, 0.0f));
    vertigo->SetActive(false);
}

/// A small puff effect: soft white puffs left behind in the world, drifting up a little and
/// fading within half a second (the run dust at the hips, the speed-up sparkle at the chest).
engine::Object* Effect(engine::Object& parent, const char* name) {
    engine::Object* o = Child(parent, name, Vector3(0.0f));
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->simulationSpace = engine::ParticleSimulationSpace::World;
    ps->shape = engine::ParticleShape::Sphere;
    ps->shapeRadius = 0.15f;
    ps->rateOverTime = 12.0f;
    ps->startSpeed = {0.2f, 0.6f};
    ps->startSize = {0.12f, 0.22f};
    ps->startLifetime = {0.35f, 0.55f};
    ps->startColor = engine::Color(0.95f, 0.95f, 0.95f, 0.7f);
    ps->startColor2 = engine::Color(0.85f, 0.85f, 0.88f, 0.6f);
    ps->gravityModifier = -0.02f;
    ps->drag = 2.0f;
    ps->endSizeMultiplier = 1.8f;
    ps->endColorMultiplier = engine::Color(1.0f, 1.0f, 1.0f, 0.0f);
    ps->maxParticles = 32;
    return o;
}

}  // namespace

RagdollSettings& RagdollSettings::Defaults() {
    static RagdollSettings settings;
    return settings;
}
// Tuning sessions and tests may change the defaults; a reset brings back the built-in values.
static const ClassStatics::Registrar kStaticsRagdollSettings{"RagdollSettings", [] {
    RagdollSettings::Defaults() = RagdollSettings{};
}};

void BuildRagdoll(engine::Object& root, const RagdollSettings& s) {
    root.SetLayer(names::kLayerPlayer1);
    const Vector3 bend(1.0f, 0.0f, 0.0f);
    const Vector3 up(0.0f, 1.0f, 0.0f);

    engine::Object* hips = Child(root, "Hips", Vector3(0.0f, s.hipsHeight, 0.0f));
    Body(*hips, s.hipsMass, s, Half(s.hipsSize));
    Box(*hips, s.hipsSize, Vector3(0.0f));

    engine::Object* waist = Child(*hips, "Waist", Vector3(0.0f, s.hipsSize.y * 0.5f, 0.0f));
    Body(*waist, s.waistMass, s, Half(s.waistSize));
    Box(*waist, s.waistSize, up * (s.waistSize.y * 0.5f));
    Joint(*waist, *hips, bend, up, {-s.spineTwist, s.spineTwist, s.spineSwing1, s.spineSwing2});

    engine::Object* chest = Child(*waist, "Chest", up * s.waistSize.y);
    Body(*chest, s.chestMass, s, Half(s.chestSize));
    Box(*chest, s.chestSize, up * (s.chestSize.y * 0.5f));
    Joint(*chest, *waist, bend, up, {-s.spineTwist, s.spineTwist, s.spineSwing1, s.spineSwing2});

    engine::Object* head = Child(*chest, "Head", up * s.chestSize.y);
    Body(*head, s.headMass, s, s.headRadius);
    auto* skull = head->AddComponent<engine::SphereCollider>();
    skull->SetRadius(s.headRadius);
    skull->SetCenter(up * s.headRadius);
    Joint(*head, *chest, bend, up, {-s.neckTwist, s.neckTwist, s.neckSwing1, s.neckSwing2});

    const Arm left = BuildArm(*chest, -1.0f, "Left", s);
    const Arm right = BuildArm(*chest, 1.0f, "Right", s);
    // Both feet of a figure share one material, so a slide takes their grip away together.
    const auto sole = Material("Sole", s.footFriction);
    const Leg leftLeg = BuildLeg(*hips, -1.0f, "Left", s, sole);
    const Leg rightLeg = BuildLeg(*hips, 1.0f, "Right", s, sole);

    BuildNameTag(*head, s);
    Effect(*chest, "addspeed");
    Effect(*hips, "runsmoke");

    auto* ragdoll = root.AddComponent<Ragdoll>();
    ragdoll->bones = {hips,          waist,         chest,        head,        leftLeg.thigh,
                      leftLeg.leg,   rightLeg.thigh, rightLeg.leg, left.shoulder, left.arm,
                      left.forearm,  right.shoulder, right.arm,    right.forearm};
}

void RegisterRagdollTemplates() {
    engine::Assets::RegisterTemplate(names::kRagdollTemplate,
                                     [](engine::Object& root) { BuildRagdoll(root, RagdollSettings::Defaults()); });
}

engine::Object* CreateRagdollBall(const Vector3& position, const RagdollSettings& s, engine::Transform* parent) {
    engine::Object* ball = engine::Object::Create(names::kBallObject, parent);
    ball->transform().SetPosition(position);
    ball->SetLayer(names::kLayerBall1);
    auto* rb = ball->AddComponent<engine::Rigidbody>();
    rb->SetMass(s.ballMass);
    rb->SetAngularDrag(s.ballAngularDrag);
    rb->SetContinuousCollision(s.fastMotionPerStep, s.sweptShare * s.ballRadius);
    auto* sphere = ball->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(s.ballRadius);
    sphere->SetSharedMaterial(Material("Ball", s.ballFriction));
    auto* spring = ball->AddComponent<engine::SpringJoint>();
    spring->SetSpring(s.ballSpring);
    spring->SetDamper(s.ballDamper);
    spring->SetMinDistance(s.ballMinDistance);
    spring->SetMaxDistance(s.ballMaxDistance);
    // The bookkeeping comes first: the ground sensor looks it up when it is enabled.
    ball->AddComponent<ColliderController>();
    auto* probe = ball->AddComponent<CollisionProbe>();
    probe->groundCheck = true;
    probe->forwardCollisionAudio = false;
    return ball;
}

engine::Object* CreateBoundRagdoll(const Vector3& position, engine::Transform* parent) {
    if (!engine::Assets::HasTemplate(names::kRagdollTemplate)) RegisterRagdollTemplates();
    engine::Object* ball = CreateRagdollBall(position, RagdollSettings::Defaults(), parent);
    engine::Object* copy = engine::Assets::Instantiate(names::kRagdollTemplate, &ball->transform());
    if (auto* ragdoll = copy ? copy->GetComponent<Ragdoll>() : nullptr) ragdoll->BindBall(*ball);
    return ball;
}

}  // namespace tumble
