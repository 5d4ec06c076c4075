/*
 * Feeds made-up key, touch, mouse and pad events into the input state and checks what a game would
 * read in the same frame and in the next. Injected events take effect at once, while NewFrame ends
 * the one-frame edges, advances touch phases and moves the smoothed axes. The order of injections
 * and NewFrame calls is therefore part of each test.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/platform/Input.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

class RenderInputTest : public testutil::TestWorld {};

TEST_F(RenderInputTest, KeyEdgesLastOneFrame) {
    Input::NewFrame();
    Input::InjectKey(KeyCode::Space, true);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    Input::NewFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    Input::InjectKey(KeyCode::Space, false);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(RenderInputTest, TouchPhasesAdvanceAndTheMouseActsAsAFinger) {
    Input::NewFrame();
    // The platform id 77 is not passed on: fingers get small ids in order of arrival, 0 for this
    // touch and 1 for the mouse press.
    Input::InjectTouch(77, TouchPhase::Began, {10, 20});
    Input::InjectMouseMove({100, 100});
    Input::InjectMouseButton(0, true);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    Input::NewFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::InjectMouseMove({110, 90});
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
    // The delta is measured from the position at the start of the frame: 110 - 100 = 10 and 90 -
    // 100 = -10.
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, engine::Vector2(10, -10));
    Input::InjectTouch(77, TouchPhase::Ended, {12, 20});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // An ended touch stays readable for the rest of its frame and is dropped here. The mouse
    // finger moves up to index 0 but keeps its id 1, so index and id must not be mixed up.
    Input::NewFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);

    Input::SetMultiTouchEnabled(false);
    // The mouse button is still held and counts as the first finger, so this new touch is left
    // out.
    Input::InjectTouch(5, TouchPhase::Began, {1, 1});
    EXPECT_EQ(Input::touchCount(), 1);  // only the first finger counts
}

TEST_F(RenderInputTest, AxesCombineKeysAndSticks) {
    Input::NewFrame();
    Input::InjectKey(KeyCode::D, true);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // smoothing starts next frame
    Input::NewFrame(0.1f);
    // The smoothed value moves towards 1 at 3 units per second, so 0.1 s gives 0.3.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.3f, 1e-5f);
    Input::InjectKey(KeyCode::D, false);
    Input::InjectPadAxis(0, engine::PadAxis::LeftY, 0.1f);  // inside the dead zone
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);
    Input::InjectPadAxis(0, engine::PadAxis::LeftY, 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    Input::InjectMouseMove({0, 0});
    // Starting a frame here makes (0, 0) the reference for the next move. The mouse axes then
    // report a tenth of the pixels: 20 gives 2 and -10 gives -1.
    Input::NewFrame();
    Input::InjectMouseMove({20, -10});
    EXPECT_NEAR(Input::GetAxis("Mouse X"), 2.0f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Mouse Y"), -1.0f, 1e-5f);
    engine::Handheld::ResetRecord();
    engine::Handheld::Vibrate();
    EXPECT_EQ(engine::Handheld::vibrateCount(), 1);
}

}  // namespace
