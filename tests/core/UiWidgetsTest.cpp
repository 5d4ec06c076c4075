/*
 * Exercises small UI components on a 1080 x 1920 canvas built afresh for each test. Widgets are
 * driven as in the running game: setters are called, frames are stepped with a fixed time, or
 * pointer events are injected at screen positions, and the visible result, log or recorded sound
 * is then read back. Timed behaviour depends on the frame steps, except for double presses, which
 * read a replaced wall clock. Components that look things up at their start need a frame before
 * they can be checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "core/AudioController.h"
#include "core/ProgressController.h"
#include "core/SliderController.h"
#include "core/TextFrontChackLengthScript.h"
#include "core/TextUpMoveController.h"
#include "core/UIDoubleClickButton.h"
#include "core/UIEventWithAudio.h"
#include "core/UScrollbarController.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/WallClock.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"

using namespace engine;
using namespace tumble;
using ui::EventSystem;
using ui::PointerPhase;

namespace {

class UiWidgetsTest : public testutil::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        ui::Canvas::SetScreenSize(1080, 1920);
        canvas = ui::CreateCanvas();
    }
    // Positions are offsets from the canvas centre with y up, while injected pointers count y
    // downwards: an offset of (0, -500) is pressed at (540, 960 + 500 = 1460), and (-300, 0) at
    // (240, 960).
    Object* Widget(const char* name, Vector2 at = {0, 0}) {
        Object* o = ui::CreateUiObject(name, &canvas->transform(), {100, 100}, at);
        o->AddComponent<ui::Image>();
        return o;
    }
    Object* canvas = nullptr;
};

}  // namespace

TEST_F(UiWidgetsTest, SliderControllerShowsCountAndReportsEnough) {
    Object* o = Widget("slider");
    auto* slider = o->AddComponent<ui::Slider>();
    auto* ctrl = o->AddComponent<SliderController>();
    ctrl->neednumTxt = ui::CreateUiObject("num", &o->transform())->AddComponent<ui::Text>();
    // The text shows the raw counts, but the slider value is capped at 1: 7 of 5 reads "7/5" with
    // a full bar. Enough means min has reached max, so 5 of 5 already counts.
    struct Case {
        int min, max;
        const char* text;
        float value;
        bool enough;
    } cases[] = {{3, 5, "3/5", 0.6f, false}, {5, 5, "5/5", 1.0f, true}, {7, 5, "7/5", 1.0f, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(ctrl->SetSliderWidthAndNumber(c.min, c.max), c.enough) << c.text;
        EXPECT_EQ(ctrl->neednumTxt->text(), c.text);
        EXPECT_NEAR(slider->value(), c.value, 1e-6f) << c.text;
    }
}

TEST_F(UiWidgetsTest, ProgressBarClosesTheFrameShareOfTheGap) {
    Object* o = Widget("progress");
    auto* bar = ui::CreateUiObject("ProgressBar", &o->transform())->AddComponent<ui::Image>();
    auto* p = o->AddComponent<ProgressController>();
    // The second argument is a time, and a frame closes frame time / time of the remaining gap:
    // 0.02 / 0.1 is a fifth. From 0 the bar goes to 0.2, then to 0.2 + 0.8 / 5 = 0.36.
    p->setPercent(1.0f, 0.1f);
    Frames(1, 0.02f);  // Start takes the bar; the first Update closes a fifth of the gap
    EXPECT_NEAR(bar->fillAmount(), 0.2f, 1e-4f);
    Frames(1, 0.02f);
    EXPECT_NEAR(bar->fillAmount(), 0.36f, 1e-4f);
    // With the time equal to the frame time the share is 1, so the bar lands on its target in one
    // frame, here moving downwards.
    p->setPercent(0.5f, 0.02f);
    Frames(1, 0.02f);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f) << "time = frame time follows at once";
}

TEST_F(UiWidgetsTest, FloatingGainTextRisesFadesAndGoesAway) {
    // Zero counts as a gain and gets a plus sign; a negative number brings its own minus.
    struct Case {
        int n;
        const char* text;
    } cases[] = {{25, "+25"}, {0, "+0"}, {-30, "-30"}};
    for (const Case& c : cases) {
        Object* o = Widget("MoveUpText");
        auto* text = o->AddComponent<ui::Text>();
        o->AddComponent<TextUpMoveController>()->SetGoldNumToTextUp(c.n);
        EXPECT_EQ(text->text(), c.text);
        // The text object destroys itself, so the test holds a handle, which turns false once the
        // object is gone. The rect and text pointers must not be used after that.
        Handle<Object> h(o);
        auto* rect = o->GetComponent<ui::RectTransform>();
        // Out-quad is 1 - (1 - t)², so at t = 0.76 / 1.5 the text has risen about 0.76 of 60,
        // roughly 45. A linear rise would be near 30 and fail the lower bound.
        Frames(38, 0.02f);  // 0.76 s of the 1.5 s rise, out-quad
        EXPECT_GT(rect->anchoredPosition().y, 40.0f);
        EXPECT_LT(rect->anchoredPosition().y, 60.0f);
        Frames(38, 0.02f);
        EXPECT_NEAR(rect->anchoredPosition().y, 60.0f, 1e-3f);
        EXPECT_GT(text->color().a, 0.9f) << "the fade starts after the rise";
        // 116 frames make 2.32 s, about 0.8 s into the fade, where out-quad leaves (1 - 0.8)² =
        // 0.04 of the alpha.
        Frames(40, 0.02f);
        EXPECT_NEAR(text->color().a, 0.04f, 0.02f) << "0.8 s of the 1 s out-quad fade";
        // 131 frames make 2.62 s, past the 1.5 s rise and 1 s fade together, so the object must be
        // gone.
        Frames(15, 0.02f);
        EXPECT_FALSE(h) << c.n;
    }
}

TEST_F(UiWidgetsTest, NameSplittersKeepTenNarrowOrFiveWideCharacters) {
    auto* field = Widget("InputField")->AddComponent<ui::InputField>();
    auto* script = field->object().AddComponent<TextFrontChackLengthScript>();
    script->input = field;
    using T = TextFrontChackLengthScript::SplitType;
    // A narrow character costs 1 and a wide one 2, with a budget of 10. In the mixed name "ab"
    // uses 2 and four wide characters use 8, so the fifth is cut.
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"abcdefghijkl", "abcdefghij"},
        {"一二三四五六七", "一二三四五"},
        {"ab一二三四五", "ab一二三四"},
    };
    LogCapture capture;
    for (const Case& c : cases)
        for (T type : {T::ASCII, T::GB, T::Unicode, T::UTF8}) {
            field->SetText(c.name);
            EXPECT_EQ(script->GetSplitName(type), c.expected) << c.name << " type " << static_cast<int>(type);
        }
    // A split type outside the enum gives an empty name instead of falling back to one of the
    // rules.
    EXPECT_EQ(script->GetSplitName(static_cast<T>(9)), "");
    // Latin-1 letters are narrow for the UTF-16 rule only; "?" is wide for the ASCII rule.
    field->SetText("éééééééééé");
    EXPECT_EQ(script->GetSplitName(T::Unicode), "éééééééééé");
    EXPECT_EQ(script->GetSplitName(T::GB), "ééééé");
    field->SetText("??????");
    EXPECT_EQ(script->GetSplitName(T::ASCII), "?????");

    // Drops the log lines of the names above, so the counts below cover this name alone. The UTF-8
    // rule logs the bits of each character without leading zeros, "a" as 1100001, and its byte
    // count, 1 for "a" and 3 for the wide one.
    capture.Clear();
    field->SetText("a字");
    script->GetSplitName(T::UTF8);
    EXPECT_TRUE(capture.Contains("[a字]1100001  "));
    EXPECT_TRUE(capture.Contains("[a字]11100101  10101101  10010111  "));
    EXPECT_EQ(capture.Count("字节数=1"), 1);
    EXPECT_EQ(capture.Count("字节数=3"), 1);
    script->m_SplitType = T::ASCII;
    field->SetText("abcdefghijkl");
    // GetSplitName returns the cut name, while Check applies the rule in m_SplitType and writes
    // the result back into the field.
    script->Check();
    EXPECT_EQ(field->text(), "abcdefghij");
}

TEST_F(UiWidgetsTest, DoublePressUnder400MillisecondsRaisesTheEvent) {
    int64_t now = 1'000'000;
    // The source reads now by reference, so changing the variable moves the clock. The unit is
    // milliseconds.
    WallClock::SetSource([&] { return WallTime{now, 0}; });
    Object* o = Widget("button");
    auto* button = o->AddComponent<UIDoubleClickButton>();
    int doubles = 0, clicks = 0;
    button->onDoubleClick().AddListener([&] { ++doubles; });
    button->onClick.AddListener([&] { ++clicks; });
    const auto press = [&](int64_t at) {
        now = at;
        EventSystem::InjectPointer(1, PointerPhase::Down, {540, 960});
        EventSystem::InjectPointer(1, PointerPhase::Up, {540, 960});
    };
    // A touch leaves the button at every release, so use the mouse (pointer 0) for pairs.
    const auto mouse = [&](int64_t at) {
        now = at;
        EventSystem::InjectPointer(0, PointerPhase::Down, {540, 960});
        EventSystem::InjectPointer(0, PointerPhase::Up, {540, 960});
    };
    mouse(1'000'000);
    // 399 ms after the first press is still a double press; the limit itself, 400 ms, is already
    // too late.
    mouse(1'000'399);
    EXPECT_EQ(doubles, 1);
    mouse(2'000'000);
    mouse(2'000'400);
    EXPECT_EQ(doubles, 1) << "400 ms is too slow";
    EXPECT_EQ(clicks, 4) << "ordinary clicks keep working";
    // Leaving between presses starts over: the second press counts as a first one.
    mouse(3'000'000);
    EventSystem::InjectPointer(0, PointerPhase::Move, {10, 10});
    mouse(3'000'100);
    EXPECT_EQ(doubles, 1);
    // A non-zero m_firstTime shows that the last press is held as the first of a possible pair.
    EXPECT_NE(button->m_firstTime, 0);
    // A touch 100 ms later completes the pair begun by the mouse, so the two presses need not come
    // from the same pointer.
    press(3'000'200);
    EXPECT_EQ(doubles, 2);
}

TEST_F(UiWidgetsTest, PressSoundsDependOnTheButton) {
    // The expected sounds are found by index, up to 20, so the list needs 21 clips, each named
    // after its own place.
    for (int i = 0; i <= 20; ++i)
        AudioController::audioList.push_back(AudioClip::Create("clip" + std::to_string(i), std::vector<float>(100, 0.0f), 1, 44100));
    Object::Create("Audio")->AddComponent<AudioController>();
    ASSERT_TRUE(AudioController::instance);
    Object* enabled = Widget("enabled", {-300, 0});
    enabled->AddComponent<ui::Button>();
    enabled->AddComponent<UIEventWithAudio>();
    Object* disabled = Widget("disabled", {0, 0});
    disabled->AddComponent<ui::Button>()->SetInteractable(false);
    Object* child = ui::CreateUiObject("label", &disabled->transform(), {50, 50});
    child->AddComponent<ui::Image>();
    // The sound component sits on the label and the disabled button on its parent, so this case
    // needs the button to be found further up. With no button at all, the ordinary press sound is
    // used.
    child->AddComponent<UIEventWithAudio>();
    Object* plain = Widget("plain", {300, 0});
    plain->AddComponent<UIEventWithAudio>();
    struct Case {
        Vector2 at;
        const char* clip;
        const char* object;
    } cases[] = {{{240, 960}, "clip18", "enabled"}, {{540, 960}, "clip20", "label"}, {{840, 960}, "clip18", "plain"}};
    for (const Case& c : cases) {
        // Clearing first makes the last recorded sound belong to this press.
        Audio::ClearRecorded();
        EventSystem::InjectPointer(2, PointerPhase::Down, c.at);
        EventSystem::InjectPointer(2, PointerPhase::Up, c.at);
        ASSERT_FALSE(Audio::Recorded().empty()) << c.object;
        EXPECT_EQ(Audio::Recorded().back().clipName, c.clip) << c.object;
        EXPECT_EQ(Audio::Recorded().back().objectName, c.object);
    }
}

TEST_F(UiWidgetsTest, DragForwarderScrollsTheShopListOnlyWhenItExists) {
    Object* forwarder = Widget("panel", {0, -500});
    auto* fwd = forwarder->AddComponent<UScrollbarController>();
    Frames(1);
    EXPECT_FALSE(fwd->DragScorll);
    EventSystem::InjectPointer(0, PointerPhase::Down, {540, 1460});
    EventSystem::InjectPointer(0, PointerPhase::Move, {540, 1400});
    EventSystem::InjectPointer(0, PointerPhase::Move, {540, 1300});
    EventSystem::InjectPointer(0, PointerPhase::Up, {540, 1300});  // nothing to drive: no effect

    Object* shop = ui::CreateUiObject("Shop", &canvas->transform(), {1080, 1920});
    Object* view = ui::CreateUiObject("Scroll View", &shop->transform(), {400, 400}, {0, 300});
    auto* scroll = view->AddComponent<ui::ScrollRect>();
    Object* content = ui::CreateUiObject("Content", &view->transform(), {400, 1000});
    auto* crt = content->GetComponent<ui::RectTransform>();
    crt->SetPivot({0.5f, 1});
    crt->SetAnchors({0.5f, 1}, {0.5f, 1});
    crt->SetAnchoredPosition({0, 200});
    scroll->content = crt;
    scroll->inertia = false;
    // The first forwarder had its first frame before the shop existed, so a new one is made to
    // pick up the list.
    Object* forwarder2 = Widget("panel2", {0, -500});
    auto* fwd2 = forwarder2->AddComponent<UScrollbarController>();
    Frames(1);
    ASSERT_EQ(fwd2->DragScorll.Get(), scroll);
    EventSystem::InjectPointer(0, PointerPhase::Down, {540, 1460});
    EventSystem::InjectPointer(0, PointerPhase::Move, {540, 1440});
    // The first move of 20 starts the drag, and the 100 after it scrolls the content from 200 to
    // 300. That is within the 600 by which the content exceeds the view, and without inertia it
    // stays there.
    EventSystem::InjectPointer(0, PointerPhase::Move, {540, 1340});
    EventSystem::InjectPointer(0, PointerPhase::Up, {540, 1340});
    EXPECT_NEAR(crt->anchoredPosition().y, 300, 1e-3f);
}
