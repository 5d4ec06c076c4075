/*
 * Runs small visual components in a simulated world and checks what they leave on their objects
 * after a known number of frames. Most tests build objects by hand, attach the component, advance
 * time with Frames and then read transforms, materials or handles; the colour test calls its image
 * hook directly. A handle that turns false is how the tests see that an object was destroyed. The
 * camera tests share one match side, whose controllers are filled in partway through, after the
 * props have already been given its cameras.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "core/Billborad.h"
#include "core/ColorAdjustEffect.h"
#include "core/DestoyParseSysteam.h"
#include "core/GameData.h"
#include "core/LookAtMainCamera.h"
#include "core/ParticleSystemAutoDestroy.h"
#include "core/QuadAnimation.h"
#include "core/SlerpMove.h"
#include "engine/Handle.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "match/GameController.h"
#include "match/MatchSide.h"
#include "match/NewPlayerHelpController.h"

namespace {

using engine::Object;
using engine::Vector3;

class EffectsTest : public testutil::TestWorld {
protected:
    // Makes a camera with a controller that owns it, then publishes the controller both as the
    // static Instance and on the side. Props handed side->cameras() earlier must find this camera
    // without being handed it again, so the lookup has to happen per frame and not at hand-over.
    engine::Camera* MatchCamera(Vector3 at) {
        Object* o = Object::Create("MatchCam");
        o->transform().SetPosition(at);
        auto* cam = o->AddComponent<engine::Camera>();
        auto* gc = Object::Create("GameController")->AddComponent<tumble::GameController>();
        gc->mainCamera = cam;
        tumble::GameController::Instance = gc;
        side->parts.game = gc;
        return cam;
    }
    /// The match side the props are handed, holding the controllers as they are made.
    std::shared_ptr<tumble::MatchSide> side = std::make_shared<tumble::MatchSide>();
};

TEST_F(EffectsTest, ColorAdjustPassesThroughWithoutAMaterialAndAdjustsWithOne) {
    auto* fx = Object::Create("Cam")->AddComponent<tumble::ColorAdjustEffect>();
    fx->brightness = 0.5f;
    engine::RenderTexture src{1, 1, 0, 0, std::make_shared<engine::Image>(1, 1, engine::Color(0.8f, 0.4f, 0.2f))};
    engine::RenderTexture dst{1, 1, 0, 0, nullptr};
    const engine::Color before = src.image->GetPixel(0, 0);
    // No shader, then a shader the device cannot run: both copy unchanged.
    fx->OnRenderImage(src, dst);
    ASSERT_TRUE(dst.image);
    EXPECT_EQ(dst.image->GetPixel(0, 0), before);
    // Marked unsupported below, this shader has the same name and kind as the working one used
    // later, so support is the sole difference between the two.
    auto unsupported = std::make_shared<engine::Shader>("Hidden/ColorAdjust", engine::ShaderKind::ColorAdjust);
    unsupported->isSupported = false;
    fx->shader = unsupported;
    fx->OnRenderImage(src, dst);
    // An unusable shader must not leave a material behind; the later call with a working shader
    // creates it.
    EXPECT_EQ(fx->_material, nullptr);
    EXPECT_EQ(dst.image->GetPixel(0, 0), before);

    fx->shader = std::make_shared<engine::Shader>("Hidden/ColorAdjust", engine::ShaderKind::ColorAdjust);
    fx->OnRenderImage(src, dst);
    ASSERT_TRUE(fx->_material);
    EXPECT_EQ(fx->_material->hideFlags, 52);
    EXPECT_EQ(fx->_material->GetFloat("_Brightness"), 0.5f);
    // Red 0.8 at brightness 0.5 gives 0.4; the tolerance leaves room for rounding in the stored
    // pixel.
    EXPECT_NEAR(dst.image->GetPixel(0, 0).r, 0.4f, 0.01f);
}

TEST_F(EffectsTest, CameraFacingPropsWaitWithoutAControllerAndFollowTheMatchCamera) {
    Object* plate = Object::Create("Plate");
    auto* bill = plate->AddComponent<tumble::Billborad>();
    bill->Normal = Vector3(0, 0, -1);
    auto* label = Object::Create("Label")->AddComponent<tumble::LookAtMainCamera>();
    // As a spawner hands them the match side's cameras.
    tumble::HandMatchCamera(*plate, side->cameras());
    tumble::HandMatchCamera(label->object(), side->cameras());
    Frames(3);  // menu or training without a controller: nothing happens, nothing fails
    EXPECT_FALSE(bill->m_Camera);
    EXPECT_FALSE(label->m_Camera);
    // The quaternion takes w first, so this is the identity: the plate has not been turned.
    EXPECT_EQ(plate->transform().rotation(), engine::Quaternion(1, 0, 0, 0));

    engine::Camera* cam = MatchCamera(Vector3(0, 0, -10));
    cam->transform().SetEulerAngles(Vector3(0, 30, 0));
    Frames(1);
    EXPECT_EQ(label->m_Camera.Get(), cam);
    const engine::Quaternion want = cam->transform().rotation() * bill->direction;
    // For unit quaternions a dot product near 1 means the same rotation, which avoids comparing
    // four rounded components one by one.
    EXPECT_NEAR(glm::dot(plate->transform().rotation(), want), 1.0f, 1e-5f);
    Frames(1);
    // Looking at the camera, then tipped 90 degrees about x.
    const Vector3 e = label->transform().eulerAngles();
    EXPECT_NEAR(e.x, 90.0f, 1e-2f);

    // Training: the training controller's camera; its absence is handled the same way.
    tumble::GameData::IsNewPlayerHelp = true;
    Frames(1);
    // The match camera still exists here, but with the training flag on and no training controller
    // the prop must let go of it and not fall back to it.
    EXPECT_FALSE(bill->m_Camera);
    auto* help = Object::Create("Help")->AddComponent<tumble::NewPlayerHelpController>();
    auto* trainCam = Object::Create("TrainCam")->AddComponent<engine::Camera>();
    help->mainCamera = trainCam;
    tumble::NewPlayerHelpController::Instance = help;
    side->parts.training = help;
    Frames(1);
    EXPECT_EQ(bill->m_Camera.Get(), trainCam);
    // The camera object goes away mid-training.
    Object::Destroy(&trainCam->object());
    Frames(2);
    EXPECT_FALSE(bill->m_Camera);
}

TEST_F(EffectsTest, QuadAnimationStepsAboutOnceASecondAtTenFramesPerSecond) {
    Object* quad = Object::Create("Quad");
    quad->AddComponent<engine::MeshRenderer>();
    auto* anim = quad->AddComponent<tumble::QuadAnimation>();
    std::vector<float> stepTimes;
    float last = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // A step of 0.1 s is coarse on purpose: 60 of them cover 6 s, enough for several
        // one-second steps while each frame's change can be inspected alone.
        engine::World::Frame(0.1f);
        if (anim->offsetY != last) {
            EXPECT_NEAR(anim->offsetY - last, 0.3f, 1e-5f);  // never two steps in one frame
            last = anim->offsetY;
            stepTimes.push_back(engine::Time::time());
        }
    }
    ASSERT_GE(stepTimes.size(), 4u);
    // Frames are 0.1 s apart, so a one-second wait can be noticed up to one frame late. The gap
    // between steps therefore lies between 1.0 and 1.1 s, with 0.01 added on both sides for float
    // error.
    for (size_t i = 1; i < stepTimes.size(); ++i) {
        EXPECT_GE(stepTimes[i] - stepTimes[i - 1], 0.99f);
        EXPECT_LE(stepTimes[i] - stepTimes[i - 1], 1.11f);
    }
    // The texture offset carries the opposite sign to the counter, so a growing offsetY moves the
    // texture offset downwards.
    EXPECT_NEAR(anim->render->material()->mainTextureOffset.y, -anim->offsetY, 1e-6f);
}

TEST_F(EffectsTest, AutoDestroyRemovesTheEffectWhenItsSystemStops) {
    Object* fx = Object::Create("Fx");
    auto* ps = fx->AddComponent<engine::ParticleSystem>();
    ps->duration = 0.5f;
    ps->startLifetime = 0.3f;
    fx->AddComponent<tumble::ParticleSystemAutoDestroy>();
    engine::Handle<Object> h(fx);
    Frames(30);  // 0.5 s: still emitting particles
    EXPECT_TRUE(h);
    // The test does not set loop itself, yet needs it off: a looping system would never stop and
    // the effect would stay for good.
    EXPECT_FALSE(ps->loop);
    // 60 frames make 1 s, past the 0.8 s that 0.5 s of emission and a last particle of 0.3 s can
    // take.
    Frames(30);
    EXPECT_FALSE(h);
}

TEST_F(EffectsTest, DestroyWaitsForTheSlowestSystemBelowIt) {
    Object* root = Object::Create("Boom");
    root->AddComponent<tumble::DestoyParseSysteam>();
    struct Part {
        float duration;
        float lifetime;
    };
    // Duration plus lifetime gives 0.4, 1.5 and 0.8 s. The slowest sits in the middle, so code
    // that looked at just the first or the last child would destroy the root too early.
    for (Part p : {Part{0.2f, 0.2f}, Part{1.0f, 0.5f}, Part{0.5f, 0.3f}}) {
        auto* ps = Object::Create("Part", &root->transform())->AddComponent<engine::ParticleSystem>();
        ps->loop = false;
        ps->duration = p.duration;
        ps->startLifetime = p.lifetime;
    }
    engine::Handle<Object> h(root);
    Frames(80);  // 1.33 s: the slow one (1 s + 0.5 s) still has particles
    EXPECT_TRUE(h);
    // 100 frames are 1.67 s, past the 1.5 s of the slowest part.
    Frames(20);
    EXPECT_FALSE(h);

    // With no particle system below it there is nothing to wait for, so the object goes within one
    // frame.
    Object* empty = Object::Create("Empty");
    empty->AddComponent<tumble::DestoyParseSysteam>();
    engine::Handle<Object> e(empty);
    Frames(1);
    EXPECT_FALSE(e);
}

TEST_F(EffectsTest, GlobeWalkerRestsTwoSecondsWithAnimOneThenWalksOn) {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddInt("anim", 0);
    controller->AddState("idle");
    Object* globe = Object::Create("Globe");
    // Builds a named parent under the globe with exactly one child at the given world position.
    // With a single marker in each group, whichever way the walker picks one, the route is fixed.
    auto marker = [&](const char* parent, Vector3 at) {
        Object* p = Object::Create(parent, &globe->transform());
        Object::Create("m", &p->transform())->transform().SetPosition(at);
        return p;
    };
    // The three markers lie 5 units from the globe's centre on different axes, so each leg is a
    // quarter circle on a sphere of radius 5.
    Object* starts = marker("Starts", Vector3(0, 5, 0));
    Object* ends = marker("Ends", Vector3(5, 0, 0));
    Object* walk = marker("Walk", Vector3(0, 0, 5));

    Object* figure = Object::Create("Figure");
    auto* animator = figure->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* mover = figure->AddComponent<tumble::SlerpMove>();
    mover->startPositions = starts;
    mover->endPositions = ends;
    mover->walk = walk;
    mover->earthPos = globe;
    mover->animator = animator;
    // Awake has run already at AddComponent; the builder sets the fields afterwards, as a
    // template would before activation, so pick the markers again here.
    mover->Awake();

    Frames(1);
    EXPECT_NEAR(glm::length(figure->transform().position()), 5.0f, 1e-3f);
    Frames(149);  // 2.5 s: halfway, still on the sphere
    // This separates an arc from a straight line: halfway along the chord from (0,5,0) to (5,0,0)
    // is (2.5,2.5,0), whose length is about 3.54 and not 5.
    EXPECT_NEAR(glm::length(figure->transform().position()), 5.0f, 1e-3f);
    EXPECT_EQ(animator->GetInteger("anim"), 0);
    Frames(155);  // past 5 s: resting
    // 305 frames are about 5.08 s, so the first leg has ended. State 3 goes with the rest and anim
    // 1.
    EXPECT_EQ(mover->state, 3);
    EXPECT_EQ(animator->GetInteger("anim"), 1);
    const Vector3 rest = figure->transform().position();
    Frames(110);  // 1.8 s into the rest
    EXPECT_EQ(animator->GetInteger("anim"), 1);
    EXPECT_EQ(figure->transform().position(), rest);
    // 435 frames are 7.25 s: the 5 s walk and the 2 s rest are both over, so the walker moves
    // again in state 2 with anim back at 0.
    Frames(20);
    EXPECT_EQ(mover->state, 2);
    EXPECT_EQ(animator->GetInteger("anim"), 0);
    // A further 5.3 s leaves time for the next leg to finish at the Walk marker; the 0.2 tolerance
    // accepts a stop slightly off it.
    Frames(320);
    EXPECT_NEAR(glm::distance(figure->transform().position(), Vector3(0, 0, 5)), 0.0f, 0.2f);
}

}  // namespace
