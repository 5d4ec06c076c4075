/*
 * Checks the camera's mapping between world, screen and viewport space, and how cameras are chosen
 * and ordered. The projection tests fix the screen at 540 x 960 first, because the expected pixel
 * values are derived from that size. The selection tests create several cameras in one world and
 * then change their enabled state, object activity, mask or depth.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace {

using engine::Camera;
using engine::Object;
using engine::Vector3;

class CameraTest : public testutil::TestWorld {
protected:
    Camera* MakeCamera(const char* tag = "MainCamera") {
        Object* o = Object::Create("Cam");
        o->SetTag(tag);
        return o->AddComponent<Camera>();
    }
};

TEST_F(CameraTest, PointsRightAndUpOfTheDefaultCameraLandRightAndAboveCentre) {
    engine::Screen::SetSize(540, 960);
    Camera* cam = MakeCamera();
    // The unmoved camera looks along +z, so this point lies on its axis and lands at half of 540
    // and half of 960. The z of the result is the depth in world units, here 10.
    const Vector3 centre = cam->WorldToScreenPoint(Vector3(0, 0, 10));
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(1, 0, 10)).x, 270.0f);
    EXPECT_GT(cam->WorldToScreenPoint(Vector3(0, 1, 10)).y, 480.0f);
    // Turned by yaw +90 the camera looks down +x: a point at -z is now to its right.
    cam->transform().SetEulerAngles(Vector3(0, 90, 0));
    // Depth now runs along x, so x = 10 gives z = 10 in the result, while the -1 in world z
    // becomes the sideways offset.
    const Vector3 p = cam->WorldToScreenPoint(Vector3(10, 0, -1));
    EXPECT_GT(p.x, 270.0f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
}

TEST_F(CameraTest, ScreenPointToRayRoundTripsThroughWorldToScreenPoint) {
    engine::Screen::SetSize(540, 960);
    Camera* cam = MakeCamera();
    cam->transform().SetPosition(Vector3(1, 5, -8));
    cam->transform().SetEulerAngles(Vector3(30, -20, 5));
    struct Case {
        bool ortho;
        Vector3 screen;
        float distance;
    };
    // Both projections are covered, with points well away from the centre, where an error in field
    // of view or aspect would show.
    for (const Case& c : {Case{false, {100, 200, 0}, 7.0f}, Case{false, {500, 900, 0}, 20.0f}, Case{true, {30, 700, 0}, 4.0f}}) {
        cam->orthographic = c.ortho;
        const engine::Ray ray = cam->ScreenPointToRay(c.screen);
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
        const Vector3 back = cam->WorldToScreenPoint(ray.GetPoint(c.distance));
        EXPECT_NEAR(back.x, c.screen.x, 0.05f);
        EXPECT_NEAR(back.y, c.screen.y, 0.05f);
        // The z passed here is depth along the view axis, whereas GetPoint above measures along
        // the ray; off the axis the two give different points.
        const Vector3 world = cam->ScreenToWorldPoint(Vector3(c.screen.x, c.screen.y, c.distance));
        EXPECT_NEAR(cam->WorldToScreenPoint(world).z, c.distance, 1e-3f);
        EXPECT_NEAR(cam->WorldToViewportPoint(world).x, c.screen.x / 540.0f, 1e-4f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraAndCullingMaskSelectsLayers) {
    Camera* untagged = MakeCamera("Untagged");
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    EXPECT_EQ(Camera::main(), first);
    // Each of the two ways to drop out is tried: disabling the component here, deactivating the
    // whole object below. The untagged camera was created first and still is not picked, so null
    // remains at the end.
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->object().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);

    untagged->cullingMask = (1 << 0) | (1 << 9);
    EXPECT_TRUE(untagged->DrawsLayer(0));
    EXPECT_TRUE(untagged->DrawsLayer(9));
    EXPECT_FALSE(untagged->DrawsLayer(4));
    // An int mask has bits 0 to 31 only, so layer 32 must be refused rather than wrap round to bit
    // 0, which is set here. The mask -1 below has all 32 bits set, the sign bit for layer 31
    // included.
    EXPECT_FALSE(untagged->DrawsLayer(32));
    untagged->cullingMask = -1;
    EXPECT_TRUE(untagged->DrawsLayer(31));
}

TEST_F(CameraTest, AllCamerasAreOrderedByDepth) {
    Camera* a = MakeCamera();
    Camera* b = MakeCamera();
    a->depth = 2;
    // The camera created later gets the lower depth, so plain creation order would fail the checks
    // below.
    b->depth = -1;
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], b);
    EXPECT_EQ(all[1], a);
}

}  // namespace
