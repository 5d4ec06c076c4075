/*
 * Checks how the camera controller turns a screen size into a widening factor for the field of
 * view. The first test feeds sizes straight to FovScale; the second runs the component for one
 * frame and reads the result from both the camera and GameData.
 */
#include "TestWorld.h"
#include "core/GameData.h"
#include "core/SenceReslutionController.h"
#include "engine/Object.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace {

using tumble::SenceReslutionController;

TEST(SenceReslution, OnlyScreensTallerThanSixteenByNineWidenTheView) {
    struct Case {
        int width, height;
        float scale;
    };
    // The height is scaled to a 1080-wide screen, rounded and divided by 1920, and the result
    // never drops below 1: 1080 x 2340 gives 2340 / 1920 = 1.21875.
    const Case cases[] = {
        {1080, 2340, 1.21875f},  // a tall phone
        {720, 1280, 1.0f},       // exactly 16:9
        {1080, 1920, 1.0f},
        {1920, 1080, 1.0f},      // landscape
        {1280, 720, 1.0f},
        {1000, 1778, 1.0f},      // just under 16:9
        {1000, 2001, 2161.0f / 1920.0f},  // 1080/1000 × 2001 = 2161.08 → 2161
        {0, 1920, 1.0f},         // no screen size yet
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(SenceReslutionController::FovScale(c.width, c.height), c.scale) << c.width << "x" << c.height;
    }
    // A half rounds to the even whole number: 1080/720 × 1921 = 2881.5 → 2882, 1080/720 × 1923 = 2884.5 → 2884.
    EXPECT_FLOAT_EQ(SenceReslutionController::FovScale(720, 1921), 2882.0f / 1920.0f);
    EXPECT_FLOAT_EQ(SenceReslutionController::FovScale(720, 1923), 2884.0f / 1920.0f);
}

class SenceReslutionCamera : public testutil::TestWorld {};

TEST_F(SenceReslutionCamera, TheCameraWidensAndTheFactorIsPublished) {
    // The screen size is static state, so it is saved here and restored at the end for later
    // tests.
    const int width = engine::Screen::width(), height = engine::Screen::height();
    engine::Screen::SetSize(1080, 2340);
    engine::Object* o = engine::Object::Create("Cam");
    auto* camera = o->AddComponent<engine::Camera>();
    camera->fieldOfView = 40.0f;
    o->AddComponent<SenceReslutionController>();
    Frames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f * 1.21875f);
    EXPECT_FLOAT_EQ(tumble::GameData::PlayerCamerFovScale, 1.21875f);
    engine::Screen::SetSize(width, height);
}

}  // namespace
