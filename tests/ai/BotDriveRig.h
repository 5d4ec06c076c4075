#pragma once
#include <string>
#include <vector>

#include "characters/CharacterTestUtil.h"
#include "ai/AIBodyMotion.h"
#include "characters/AbstractBodyController.h"
#include "characters/CollisionProbe.h"
#include "characters/Ragdoll.h"
#include "characters/RagdollBody.h"
#include "core/Names.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace testutil {

/// The input controller of a rig: nothing but the shared fields.
class RigControls : public tumble::AbstractBodyController {};

/// A body of no particular kind that lets the tests set its state and counts how often the end
/// of a throw swing put its hands down. Its own physics step does nothing, so only the drives push
/// the segments.
class RigBody : public tumble::RagdollBody {
public:
    engine::Handle<RigControls> controls;
    int handsPutDown = 0;

    tumble::AbstractBodyController* Controller() const override { return controls.Get(); }
    bool IsPlayerBody() const override { return false; }
    void FixedUpdate() override {}

protected:
    void PutDownHands() override { ++handsPutDown; }
    void FaceFirstLanding(bool /*standing*/) override {}
    float InputRestoreDelay() const override { return 1.0f; }
    bool FallOff() override { return false; }
    engine::Object* MakeHeldBall(int /*itemId*/) override { return nullptr; }
    void AddCanCatchToPlayer() override {}
};

/// Seventeen free spheres laid out like a standing figure, with no joints, no gravity, no drag
/// and no cap on spin, recorded as a ragdoll and driven by a bot's motion: one physics step after
/// a drive call every segment's change of velocity is exactly the force it was given
/// (Δv = F·dt/m), and its change of spin the torque it was given (Δω = τ·dt/I). The spheres lie
/// apart, so they never touch.
struct FreeRig {
    engine::Object* root = nullptr;
    engine::Object* ballObject = nullptr;
    tumble::Ragdoll* ragdoll = nullptr;
    RigBody* body = nullptr;
    RigControls* controls = nullptr;
    tumble::AIBodyMotion* motion = nullptr;

    static constexpr float kRadius = 0.04f;

    static FreeRig Create() {
        FreeRig rig;
        rig.root = engine::Object::Create("Rig");
        rig.controls = rig.root->AddComponent<RigControls>();
        engine::Object* figure = engine::Object::Create("ragdoll");
        figure->transform().SetParent(&rig.root->transform(), false);
        {
            // The ragdoll's own build finds no named segments here; the tests lay them out below.
            engine::LogCapture quiet;
            rig.ragdoll = figure->AddComponent<tumble::Ragdoll>();
        }
        tumble::Ragdoll& r = *rig.ragdoll;
        using engine::Vector3;
        Segment(r.partHead, "head", {0.0f, 1.7f, 0.0f});
        Segment(r.partChest, "chest", {0.0f, 1.45f, 0.0f});
        Segment(r.partWaist, "waist", {0.0f, 1.25f, 0.0f});
        Segment(r.partHips, "hips", {0.0f, 1.05f, 0.0f});
        Segment(r.partLeftArm, "leftArm", {-0.3f, 1.45f, 0.0f});
        Segment(r.partLeftForearm, "leftForearm", {-0.3f, 1.25f, 0.0f});
        Segment(r.partLeftHand, "leftHand", {-0.3f, 1.05f, 0.0f}, true);
        Segment(r.partRightArm, "rightArm", {0.3f, 1.45f, 0.0f});
        Segment(r.partRightForearm, "rightForearm", {0.3f, 1.25f, 0.0f});
        Segment(r.partRightHand, "rightHand", {0.3f, 1.05f, 0.0f}, true);
        Segment(r.partLeftThigh, "leftThigh", {-0.12f, 0.85f, 0.0f});
        Segment(r.partLeftLeg, "leftLeg", {-0.12f, 0.6f, 0.0f});
        Segment(r.partLeftFoot, "leftFoot", {-0.12f, 0.35f, 0.0f});
        Segment(r.partRightThigh, "rightThigh", {0.12f, 0.85f, 0.0f});
        Segment(r.partRightLeg, "rightLeg", {0.12f, 0.6f, 0.0f});
        Segment(r.partRightFoot, "rightFoot", {0.12f, 0.35f, 0.0f});
        rig.ballObject = Segment(r.partBall, "Ball", {0.0f, 0.1f, 0.0f});
        r.handLength = 0.5f;

        rig.body = rig.ballObject->AddComponent<RigBody>();
        rig.body->controls = rig.controls;
        rig.body->ragdoll = rig.ragdoll;
        rig.body->mass = 17.0f;
        rig.body->weight = rig.body->mass * 9.81f;
        rig.motion = rig.ballObject->AddComponent<tumble::AIBodyMotion>();
        rig.motion->grabLayers = 1 << tumble::names::kLayerGround;
        rig.body->motionControl = rig.motion;
        rig.motion->Initialize();
        return rig;
    }

    static engine::Object* Segment(tumble::BodyEntity& out, const char* name, const engine::Vector3& at,
                                   bool sensor = false) {
        engine::Object* o = engine::Object::Create(name);
        o->SetLayer(tumble::names::kLayerPlayer1);
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetDrag(0.0f);
        rb->SetAngularDrag(0.0f);
        // A one-step torque spins a small sphere fast; the cap would hide it.
        rb->SetMaxAngularVelocity(1e5f);
        auto* sphere = o->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(kRadius);
        out.transform = o;
        out.rigidbody = rb;
        out.collider = sphere;
        if (sensor) out.sensor = o->AddComponent<tumble::CollisionProbe>();
        return o;
    }

    /// Velocity, spin and rotation of a segment, to compare against after a step.
    struct Motion {
        engine::Vector3 v, w;
        engine::Quaternion q;
    };
    static Motion Read(const tumble::BodyEntity& part) {
        return {part.rigidbody->velocity(), part.rigidbody->angularVelocity(), part.rigidbody->rotation()};
    }
};

}  // namespace testutil
