/*
 * Drives the on-screen stick and its three buttons with injected pointers, keys and pad input, and
 * checks what reaches the game: a direction, a hop mode, a hand status, and counts of throws and
 * stage props asked for. The fixture builds the touch panel on a 1080 by 1920 screen and links it
 * to a match side whose parts a test may fill in later. Pointer events take effect at once, while
 * keys and pad input need a frame to be read. Direction, hop mode and hand status are static, so
 * every input device works on the same values.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "TestWorld.h"
#include "characters/FingerTouch.h"
#include "characters/Role.h"
#include "characters/TouchPanel.h"
#include "core/GameData.h"
#include "core/LanguageXML.h"
#include "core/Names.h"
#include "engine/Object.h"
#include "engine/Transform.h"
#include "engine/platform/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "match/GameController.h"
#include "match/LiveMatchSide.h"
#include "match/NewPlayerHelpController.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::PointerPhase;
using tumble::FingerTouch;
using tumble::GameController;

class TouchControlsTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // Set before the canvas is made. The pixel offsets in the drag test rely on this size, at
        // which one canvas unit is one pixel.
        engine::ui::Canvas::SetScreenSize(1080, 1920);
        game = engine::Object::Create("Game")->AddComponent<GameController>();
        GameController::Instance = game;
        // Status 1 goes with lowered hands. The value is static, so it is set here and put back in
        // TearDown.
        GameController::playerHandStatus = 1;
        engine::Object* canvas = engine::ui::CreateCanvas();
        side = testutil::LiveMatchSide();
        stick = tumble::BuildTouchPanel(*canvas, side->links());
        // The tests read positions of the base and knob, which are settled only once the layout
        // has run.
        Frames(1);
        engine::ui::Canvas::UpdateLayout();
    }
    void TearDown() override {
        GameController::playerHandStatus = 1;
        TestWorld::TearDown();
    }
    /// The stick's match side; a case sets the parts it makes later among its parts.
    std::shared_ptr<tumble::MatchSide> side;
    // Base and Knob go by child order: the base is the stick's first child, the knob the base's
    // first child. A panel built in another order would break both helpers.
    engine::ui::RectTransform& Base() {
        return *stick->transform().GetChild(0)->object().GetComponent<engine::ui::RectTransform>();
    }
    engine::ui::RectTransform& Knob() {
        return *stick->transform().GetChild(0)->GetChild(0)->object().GetComponent<engine::ui::RectTransform>();
    }
    // In window pixels, the unit in which pointers are injected.
    Vector2 BaseCentre() { return engine::ui::RectTransformUtility::WorldToScreenPoint(Base().transform().position()); }
    // The name must be that of a button directly under the panel, since the result is used without
    // a null check.
    engine::ui::Button& ButtonNamed(const char* name) {
        return *engine::Object::Find(std::string("Canvas/") + tumble::names::kTouchPanel + "/" + name)
                    ->GetComponent<engine::ui::Button>();
    }
    /// Presses a key (or pad button) for one frame.
    void Tap(engine::KeyCode key) {
        // Press and release each get their own input frame and world frame, so the controls can
        // see the key go down before it comes up.
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, true);
        Frames(1);
        engine::Input::NewFrame();
        engine::Input::InjectKey(key, false);
        Frames(1);
    }
    // The same for pad 0, which a test has to connect first.
    void TapPad(engine::PadButton button) {
        engine::Input::NewFrame();
        engine::Input::InjectPadButton(0, button, true);
        Frames(1);
        engine::Input::NewFrame();
        engine::Input::InjectPadButton(0, button, false);
        Frames(1);
    }
    GameController* game = nullptr;
    FingerTouch* stick = nullptr;
};

TEST_F(TouchControlsTest, DragSetsTheDirectionAndReleaseAlwaysThrows) {
    // The base is 300 units wide: a finger 150 px right of its centre is a full deflection.
    struct Case {
        Vector2 offset;
        Vector2 direction;
    };
    // Each component of a unit vector at 45 degrees, about 0.707.
    const float d = std::sqrt(0.5f);
    const Case cases[] = {
        {{150.0f, 0.0f}, {1.0f, 0.0f}},
        {{75.0f, 0.0f}, {0.5f, 0.0f}},
        {{0.0f, -150.0f}, {0.0f, -1.0f}},
        {{900.0f, 900.0f}, {d, d}},  // far beyond the base: length 1, same angle
        {{0.0f, 0.0f}, {0.0f, 0.0f}},  // a tap
    };
    // Base and knob show from the finger's press to its lift, and not before the first press.
    const auto shown = [this] {
        // True only when both images are enabled, so it cannot tell a half-shown stick from a
        // hidden one.
        const auto* base = Base().object().GetComponent<engine::ui::Image>();
        const auto* knob = Knob().object().GetComponent<engine::ui::Image>();
        return base && knob && base->enabled() && knob->enabled();
    };
    // Kept outside the loop because the game's count runs on through all cases.
    int throws = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
        // Read afresh for each case, so the offset is measured from where the base is now.
        const Vector2 centre = BaseCentre();
        // Window pixels run downwards; the stick's y runs up.
        const Vector2 finger = centre + Vector2(c.offset.x, -c.offset.y);
        EXPECT_FALSE(shown());
        // The press lands on the centre and the drag follows as a separate move. At 75 of 150
        // pixels the deflection is 0.5; at 900 by 900 it is cut to length 1.
        engine::ui::EventSystem::InjectPointer(1, PointerPhase::Down, centre);
        EXPECT_TRUE(shown());
        engine::ui::EventSystem::InjectPointer(1, PointerPhase::Move, finger);
        EXPECT_NEAR(FingerTouch::InputDirection.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(FingerTouch::InputDirection.y, c.direction.y, 1e-4f);
        EXPECT_EQ(FingerTouch::InputDirection.z, 0.0f);
        // The knob rides an ellipse of a third of the base: 100 units at full deflection.
        EXPECT_NEAR(Knob().anchoredPosition().x, c.direction.x * 100.0f, 1e-2f);
        EXPECT_NEAR(Knob().anchoredPosition().y, c.direction.y * 100.0f, 1e-2f);
        engine::ui::EventSystem::InjectPointer(1, PointerPhase::Up, finger);
        // Lifting the finger clears the direction at once, without a frame in between.
        EXPECT_EQ(FingerTouch::InputDirection, Vector3(0.0f));
        // Every lift asks for exactly one throw, the tap with no deflection included.
        EXPECT_EQ(game->mainPlayerThrowRequests, ++throws);
        EXPECT_FALSE(shown());
    }
}

TEST_F(TouchControlsTest, ZeroSizedBaseGivesNoInput) {
    Base().SetSizeDelta(Vector2(0.0f));
    engine::ui::Canvas::UpdateLayout();
    // Starts from a value other than zero, so the zero expected below must have been written by
    // the stick and not left over.
    FingerTouch::InputDirection = Vector3(0.3f, 0.3f, 0.0f);
    const Vector2 centre = BaseCentre();
    engine::ui::EventSystem::InjectPointer(1, PointerPhase::Down, centre);
    engine::ui::EventSystem::InjectPointer(1, PointerPhase::Move, centre + Vector2(60.0f, 40.0f));
    EXPECT_EQ(FingerTouch::InputDirection, Vector3(0.0f));
    // Dividing the finger's offset by a size of zero would give an infinite or undefined knob
    // position, which would then spread through the layout.
    EXPECT_TRUE(std::isfinite(Knob().anchoredPosition().x));
}

TEST_F(TouchControlsTest, TrainingReleaseThrowsThroughTheTrainingController) {
    auto* help = engine::Object::Create("Help")->AddComponent<tumble::NewPlayerHelpController>();
    tumble::NewPlayerHelpController::Instance = help;
    // The panel was linked to this side in SetUp, so a part set now still reaches the stick that
    // is already built.
    side->parts.training = help;
    tumble::GameData::IsNewPlayerHelp = true;
    const Vector2 centre = BaseCentre();
    engine::ui::EventSystem::InjectPointer(1, PointerPhase::Down, centre);
    engine::ui::EventSystem::InjectPointer(1, PointerPhase::Up, centre);
    // The release goes to one controller only: the training one counts it and the match controller
    // stays at 0.
    EXPECT_EQ(help->mainPlayerThrowRequests, 1);
    EXPECT_EQ(game->mainPlayerThrowRequests, 0);
}

TEST_F(TouchControlsTest, ButtonsToggleHopModeAndHands) {
    // Nothing passes this role to the panel. It only has to exist before the hands button is
    // pressed.
    tumble::Role* role = engine::Object::Create("Player")->AddComponent<tumble::Role>();
    // A press switches the mode over and the next one switches it back; nothing has to be held
    // down.
    ButtonNamed(tumble::names::kJumpButton).Press();
    EXPECT_TRUE(FingerTouch::Jump);
    ButtonNamed(tumble::names::kJumpButton).Press();
    EXPECT_FALSE(FingerTouch::Jump);

    struct Case {
        int statusBefore;
        float reachBefore;
        int statusAfter;
        float reachAfter;
    };
    // Status and reach are switched separately, each from its own old value. Status swaps 1 and 2.
    // Reach goes from 0 to 1 and otherwise back to 0, so the third row, at 0.5, drops to 0
    // although its status still rises to 2. With status 3 the button does nothing, and reach stays
    // at 0 instead of going to 1.
    const Case cases[] = {{1, 0.0f, 2, 1.0f}, {2, 1.0f, 1, 0.0f}, {1, 0.5f, 2, 0.0f}, {3, 0.0f, 3, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.statusBefore << " reach " << c.reachBefore);
        GameController::playerHandStatus = c.statusBefore;
        role->leftExtend = role->rightExtend = c.reachBefore;
        ButtonNamed(tumble::names::kHandsButton).Press();
        EXPECT_EQ(GameController::playerHandStatus, c.statusAfter);
        EXPECT_EQ(role->leftExtend, c.reachAfter);
        EXPECT_EQ(role->rightExtend, c.reachAfter);
    }
    ButtonNamed(tumble::names::kStagePropButton).Press();
    EXPECT_EQ(game->stagePropRequests, 1);
}

// The three buttons speak the player's language, from the shipped tables.
TEST_F(TouchControlsTest, ButtonLabelsFollowTheLanguage) {
    struct Case {
        tumble::SystemLanguage language;
        const char* prop;
        const char* jump;
        const char* hands;
    };
    const Case cases[] = {{tumble::SystemLanguage::ChineseSimplified, "道具", "跳跃", "举手"},
                          {tumble::SystemLanguage::English, "PROP", "JUMP", "HANDS"},
                          {tumble::SystemLanguage::ChineseTraditional, "道具", "跳躍", "舉手"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(tumble::LanguageName(c.language)));
        tumble::GameData::language = c.language;
        // The path follows from the language, so it is worked out after the language is set and
        // before the reader is made.
        tumble::GameData::changeLanguagePath();
        engine::Object::Create("Reader")->AddComponent<tumble::LanguageXML>();
        // Gives the reader a few frames to load the table before the panel is built, since the
        // labels take their words from it.
        Frames(3);
        engine::Object* canvas = engine::ui::CreateCanvas();
        tumble::BuildTouchPanel(*canvas, testutil::LiveMatchLinks());
        auto label = [canvas](const char* button) {
            // Searches below this case's own canvas. A search by full path could find the panel
            // the fixture has already built.
            const engine::Transform* t = canvas->transform().Find(std::string(tumble::names::kTouchPanel) + "/" + button + "/Label");
            const engine::ui::Text* text = t ? t->object().GetComponent<engine::ui::Text>() : nullptr;
            // A missing label yields a readable text, so the comparison fails with a clear message
            // instead of a crash.
            return text ? text->text() : std::string("(none)");
        };
        EXPECT_EQ(label(tumble::names::kStagePropButton), c.prop);
        EXPECT_EQ(label(tumble::names::kJumpButton), c.jump);
        EXPECT_EQ(label(tumble::names::kHandsButton), c.hands);
        engine::Object::Destroy(canvas);
    }
    // The language is static, so it and its path are put back for the tests that follow.
    tumble::GameData::language = tumble::SystemLanguage::ChineseSimplified;
    tumble::GameData::changeLanguagePath();
}

TEST_F(TouchControlsTest, KeysAndPadDeflectTheSameStick) {
    using engine::KeyCode;
    const float d = std::sqrt(0.5f);
    struct Case {
        KeyCode first, second;
        Vector2 direction;
    };
    // None marks a row with a single key. S and A together give -0.707 on both axes, so a diagonal
    // is no faster than a straight push.
    const Case cases[] = {
        {KeyCode::W, KeyCode::None, {0.0f, 1.0f}},
        {KeyCode::D, KeyCode::None, {1.0f, 0.0f}},
        {KeyCode::LeftArrow, KeyCode::None, {-1.0f, 0.0f}},
        {KeyCode::S, KeyCode::A, {-d, -d}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first));
        engine::Input::NewFrame();
        engine::Input::InjectKey(c.first, true);
        if (c.second != KeyCode::None) engine::Input::InjectKey(c.second, true);
        Frames(1);
        EXPECT_NEAR(FingerTouch::InputDirection.x, c.direction.x, 1e-4f);
        EXPECT_NEAR(FingerTouch::InputDirection.y, c.direction.y, 1e-4f);
        engine::Input::NewFrame();
        engine::Input::InjectKey(c.first, false);
        if (c.second != KeyCode::None) engine::Input::InjectKey(c.second, false);
        Frames(1);
        // With no key held, one frame is enough to bring the direction back to zero.
        EXPECT_EQ(FingerTouch::InputDirection, Vector3(0.0f));
    }
    // Pad 0 is connected before its axis is moved.
    engine::Input::InjectPadConnected(0, true);
    engine::Input::NewFrame();
    engine::Input::InjectPadAxis(0, engine::PadAxis::LeftX, -1.0f);
    Frames(1);
    EXPECT_NEAR(FingerTouch::InputDirection.x, -1.0f, 1e-4f);
    engine::Input::NewFrame();
    // The axis is brought back to 0 explicitly, as a real stick would be when let go.
    engine::Input::InjectPadAxis(0, engine::PadAxis::LeftX, 0.0f);
    Frames(1);
    EXPECT_EQ(FingerTouch::InputDirection, Vector3(0.0f));
    // Letting go of the keys or the stick is no throw; the throw has its own key and button.
    EXPECT_EQ(game->mainPlayerThrowRequests, 0);
}

// Each action is done once by key and once by pad. The switches end where they began, Space
// turning hop mode on and A turning it off, H raising the status to 2 and X returning it to 1,
// which shows that both devices work on one state. Throws and stage props are only counted, so
// those reach 2.
TEST_F(TouchControlsTest, KeysAndPadPressTheSameButtons) {
    engine::Input::InjectPadConnected(0, true);
    Tap(engine::KeyCode::Space);
    EXPECT_TRUE(FingerTouch::Jump);
    TapPad(engine::PadButton::A);
    EXPECT_FALSE(FingerTouch::Jump);
    Tap(engine::KeyCode::H);
    EXPECT_EQ(GameController::playerHandStatus, 2);
    TapPad(engine::PadButton::X);
    EXPECT_EQ(GameController::playerHandStatus, 1);
    Tap(engine::KeyCode::Return);
    TapPad(engine::PadButton::B);
    EXPECT_EQ(game->mainPlayerThrowRequests, 2);
    Tap(engine::KeyCode::F);
    TapPad(engine::PadButton::Y);
    EXPECT_EQ(game->stagePropRequests, 2);
}

}  // namespace
