/*
 * Drives the interface by injecting pointer, text and key events at window coordinates, then
 * checks which objects were called and what the widgets report. Events pass through hit testing to
 * the topmost graphic and on to a handler on it or a parent. A recording component shows the exact
 * order of calls, while the widget tests listen to change events. Most injected events take effect
 * at once, so frames are run only where time or layout matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/VideoPlayer.h"

using namespace engine;
using namespace engine::ui;

namespace {

/// Logs every pointer call it gets as "name:Kind".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    // The log is borrowed, not owned, and must outlive the component. Several recorders can share
    // one, which keeps their calls in a single order.
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Add("Down"); }
    void OnPointerUp(PointerEventData&) override { Add("Up"); }
    void OnPointerClick(PointerEventData&) override { Add("Click"); }
    void OnPointerEnter(PointerEventData&) override { Add("Enter"); }
    void OnPointerExit(PointerEventData&) override { Add("Exit"); }
    void OnBeginDrag(PointerEventData&) override { Add("BeginDrag"); }
    void OnDrag(PointerEventData&) override { Add("Drag"); }
    void OnEndDrag(PointerEventData&) override { Add("EndDrag"); }

private:
    // name() gives the name of the object the component sits on, so a log entry tells which object
    // was called.
    void Add(const char* kind) { log_->push_back(name() + ":" + kind); }
    std::vector<std::string>* log_;
};

class UiEvents : public testutil::TestWorld {
protected:
    void SetUp() override {
        // The base world has to stand before objects are created, and the screen size is set
        // before the canvas so that window and canvas units match one to one.
        TestWorld::SetUp();
        Canvas::SetScreenSize(1080, 1920);
        canvas = CreateCanvas();
    }
    /// A 100×100 image at an anchored position (canvas centre = window (540, 960)).
    Object* Box(const char* name, Vector2 at, Transform* parent = nullptr) {
        // Anchored y grows upwards while window y grows downwards: a box at (0, -400) has its
        // centre at window (540, 1360), and one at (0, 600) at (540, 360).
        Object* o = CreateUiObject(name, parent ? parent : &canvas->transform(), {100, 100}, at);
        o->AddComponent<ui::Image>();
        return o;
    }
    // Press and release at one point, with no move and no frame between. The pointer id matters:
    // pointer 0 keeps hovering after the release, while the other ids used here leave the object.
    static void Tap(Vector2 p, int id = 0) {
        EventSystem::InjectPointer(id, PointerPhase::Down, p);
        EventSystem::InjectPointer(id, PointerPhase::Up, p);
    }
    Object* canvas = nullptr;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(UiEvents, HitTestingIsTopmostFirstAndRaycastTargetOffPassesThrough) {
    Object* under = Box("under", {0, 0});
    Object* over = Box("over", {20, 0});
    under->AddComponent<Recorder>(&log);
    over->AddComponent<Recorder>(&log);
    // The boxes span x 490 to 590 and 510 to 610, so 560 lies in both and 495 only in the lower
    // one.
    EXPECT_EQ(EventSystem::RaycastTopmost({560, 960}), over) << "later sibling draws on top";
    EXPECT_EQ(EventSystem::RaycastTopmost({495, 960}), under);
    EXPECT_EQ(EventSystem::RaycastTopmost({10, 10}), nullptr);

    // With id 3 the pointer ceases to exist on release, which is why Exit follows the click.
    Tap({560, 960}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"over:Enter", "over:Down", "over:Up", "over:Click", "over:Exit"}));
    log.clear();
    over->GetComponent<ui::Image>()->raycastTarget = false;
    // 520 is inside both boxes, so the lower one is reached only because the upper no longer takes
    // rays.
    Tap({520, 960}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"under:Enter", "under:Down", "under:Up", "under:Click", "under:Exit"}));

    // A canvas group without blocksRaycasts, and a clipping mask, hide graphics from rays too.
    under->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    // Both boxes are now out of the test, the upper by its own flag and the lower by its group.
    EXPECT_EQ(EventSystem::RaycastTopmost({520, 960}), nullptr);
    Object* view = CreateUiObject("view", &canvas->transform(), {40, 40});
    view->AddComponent<RectMask2D>();
    Box("clipped", {0, 0}, &view->transform());
    EXPECT_NE(EventSystem::RaycastTopmost({540, 960}), nullptr);
    // The child spans x 490 to 590, but the 40 wide mask leaves only 520 to 560. The view has no
    // graphic of its own, so the hit at 540 above comes from the child.
    EXPECT_EQ(EventSystem::RaycastTopmost({580, 960}), nullptr) << "outside the mask";
}

TEST_F(UiEvents, ClickNeedsReleaseOverTheSameTargetAndChildrenBubbleToParents) {
    Object* parent = Box("parent", {0, 0});
    parent->AddComponent<Recorder>(&log);
    Box("child", {0, 0}, &parent->transform());  // no handlers: events go to the parent
    Box("other", {300, 0});
    EventSystem::InjectPointer(0, PointerPhase::Down, {540, 960});
    // Five pixels stay below the drag threshold, so no drag calls appear and the click stands.
    EventSystem::InjectPointer(0, PointerPhase::Move, {545, 960});
    EventSystem::InjectPointer(0, PointerPhase::Up, {545, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"parent:Enter", "parent:Down", "parent:Up", "parent:Click"}));
    log.clear();
    // Pointer 0 still hovers over the parent from the first click, so this press brings no second
    // Enter.
    EventSystem::InjectPointer(0, PointerPhase::Down, {540, 960});
    // The release lands on the other box at x 840. Hover leaves the parent first, but Up still
    // goes to the object that was pressed. A jump made by the release alone starts no drag.
    EventSystem::InjectPointer(0, PointerPhase::Up, {840, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"parent:Down", "parent:Exit", "parent:Up"})) << "released elsewhere: no click";
}

TEST_F(UiEvents, DragBeginsPastTheThresholdAndCancelsTheClick) {
    Object* o = Box("o", {0, 0});
    o->AddComponent<Recorder>(&log);
    EventSystem::InjectPointer(1, PointerPhase::Down, {540, 960});
    // 5 pixels from the press do not start a drag, while the next move, at 20 pixels, does and
    // delivers BeginDrag and the first Drag together.
    EventSystem::InjectPointer(1, PointerPhase::Move, {545, 960});
    EventSystem::InjectPointer(1, PointerPhase::Move, {560, 960});
    EventSystem::InjectPointer(1, PointerPhase::Move, {570, 960});
    // Release order is Up, Click, EndDrag, and then Exit, since pointer 1 does not go on hovering.
    EventSystem::InjectPointer(1, PointerPhase::Up, {570, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"o:Enter", "o:Down", "o:BeginDrag", "o:Drag", "o:Drag", "o:Up", "o:Click",
                                             "o:EndDrag", "o:Exit"}))
        << "the pressed object is also the drag target, so its click stands";
}

TEST_F(UiEvents, ButtonsClickOnlyWhileInteractableAndTint) {
    Object* o = Box("button", {0, 0});
    auto* button = o->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The tint changes within SetInteractable, without waiting for a frame.
    EXPECT_EQ(o->GetComponent<ui::Image>()->tint, button->colors.disabledColor);
    // The button's own flag is switched back on first, so that only the group can be what blocks
    // the next tap.
    button->SetInteractable(true);
    o->AddComponent<CanvasGroup>()->interactable = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "a non-interactable group disables the button";
}

TEST_F(UiEvents, TogglesSlidersDropdownsAndInputFieldsReportChanges) {
    // Toggles in a group: turning one on turns the other off; the last one on stays on.
    auto* group = canvas->AddComponent<ToggleGroup>();
    auto* a = Box("a", {-200, 0})->AddComponent<Toggle>();
    auto* b = Box("b", {200, 0})->AddComponent<Toggle>();
    a->SetGroup(group);
    b->SetGroup(group);
    std::vector<std::string> changes;
    a->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("a") + (on ? "1" : "0")); });
    b->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("b") + (on ? "1" : "0")); });
    // Both toggles start off. The first tap turns a on, the second turns b on and reports a going
    // off before b going on. The third taps b again, which must stay on and report nothing.
    Tap({340, 960});
    Tap({740, 960});
    Tap({740, 960});
    EXPECT_EQ(changes, (std::vector<std::string>{"a1", "a0", "b1"}));

    // Slider: a press at three quarters of its width sets 0.75; whole numbers round.
    Object* so = CreateUiObject("slider", &canvas->transform(), {400, 40}, {0, 300});
    so->AddComponent<ui::Image>();
    auto* slider = so->AddComponent<Slider>();
    Object* fill = CreateUiObject("fill", &so->transform());
    // With no size of its own, the fill is as large as its anchors make it, and the slider moves
    // those anchors.
    fill->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
    slider->fillRect = fill->GetComponent<RectTransform>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    // The slider is 400 wide around x 540, from 340 to 740. A press at 640 is 300 / 400 = 0.75
    // along it. Its y of 300 above the centre is window 660.
    EventSystem::InjectPointer(0, PointerPhase::Down, {540 + 100, 660});
    EventSystem::InjectPointer(0, PointerPhase::Up, {540 + 100, 660});
    // One entry for press and release together: the release at the same spot changes nothing and
    // so is not reported.
    ASSERT_EQ(values.size(), 1u);
    EXPECT_NEAR(values[0], 0.75f, 1e-4f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->anchorMax().x, 0.75f, 1e-4f);
    // 2 is above the maximum of 1 and is clamped, and the listener stays silent.
    slider->SetValueWithoutNotify(2.0f);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(values.size(), 1u);
    // The maximum has to rise before the value is set, or 3.4 would be clamped to 1 instead of
    // rounded to 3.
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_EQ(slider->value(), 3.0f);

    // Dropdown: a click opens the list, a click on row 2 picks it.
    Object* d = Box("dropdown", {0, -400});
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->AddOptions({"English", "简体中文", "繁體中文"});
    auto* caption = CreateUiObject("caption", &d->transform())->AddComponent<Text>();
    dropdown->captionText = caption;
    std::vector<int> picked;
    dropdown->onValueChanged.AddListener([&](int v) { picked.push_back(v); });
    // The centre of the dropdown, 400 below the canvas centre.
    Tap({540, 1360});
    ASSERT_TRUE(dropdown->IsExpanded());
    // Rows of 60 hang below the 100-high dropdown (bottom at y 1410): row 2 spans 1530..1590.
    Tap({540, 1550});
    // Rows count from 0, so row 2 is the third option. Picking it also closes the list and updates
    // the caption.
    EXPECT_EQ(picked, std::vector<int>{2});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(caption->text(), "繁體中文");

    // Input field: focus by click, typed text within the limit, end edit on a press elsewhere.
    auto* field = Box("field", {0, 600})->AddComponent<InputField>();
    field->characterLimit = 4;
    std::vector<std::string> edits, ends;
    field->onValueChanged.AddListener([&](const std::string& s) { edits.push_back(s); });
    field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
    EventSystem::InjectText("x");
    EXPECT_TRUE(edits.empty()) << "not focused yet";
    // The field sits 600 above the centre, at window y 360.
    Tap({540, 360});
    EXPECT_TRUE(field->isFocused());
    EventSystem::InjectText("名字");
    // The limit counts characters, not bytes: the two Chinese characters leave room for two more,
    // so c is dropped and Backspace then removes b.
    EventSystem::InjectText("abc");
    EventSystem::InjectKey(EditKey::Backspace);
    // A press on empty space takes the focus away, which ends the edit and reports the final text
    // once.
    Tap({10, 10});
    EXPECT_EQ(edits, (std::vector<std::string>{"名字", "名字ab", "名字a"}));
    EXPECT_EQ(ends, std::vector<std::string>{"名字a"});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(UiEvents, ScrollViewDragMovesContentWithinBounds) {
    Object* view = CreateUiObject("Scroll View", &canvas->transform(), {400, 400});
    // The image gives the view a graphic that rays can hit. The content has none, so drags land on
    // the view.
    view->AddComponent<ui::Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    Object* content = CreateUiObject("Content", &view->transform(), {400, 1000});
    auto* crt = content->GetComponent<RectTransform>();
    // The content stretches across the view's width and hangs from its top edge, so an anchored y
    // of 0 shows its start. It can scroll 1000 - 400 = 600.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    crt->SetSizeDelta({0, 1000});
    crt->SetAnchoredPosition({0, 0});
    scroll->content = crt;
    scroll->horizontal = false;
    // Without inertia the content stays where the release leaves it.
    scroll->inertia = false;
    // Drag up by 300 px: the content follows; x is locked.
    EventSystem::InjectPointer(0, PointerPhase::Down, {540, 1000});
    // The first 100 pixels pass the threshold and start the drag here, so only the next 200 move
    // the content.
    EventSystem::InjectPointer(0, PointerPhase::Move, {560, 900});
    EventSystem::InjectPointer(0, PointerPhase::Move, {580, 700});
    EventSystem::InjectPointer(0, PointerPhase::Up, {580, 700});
    EXPECT_NEAR(crt->anchoredPosition().x, 0, 1e-3f);
    EXPECT_NEAR(crt->anchoredPosition().y, 300 - 100, 1e-3f) << "the drag counts from where it began";
    // 1 is the top and 0 the bottom: 200 of 600 scrolled gives 2/3.
    EXPECT_NEAR(scroll->normalizedPosition().y, 1.0f - 200.0f / 600.0f, 1e-3f);
    // Dragging far beyond the end stops at the bottom of the content.
    EventSystem::InjectPointer(0, PointerPhase::Down, {540, 1100});
    EventSystem::InjectPointer(0, PointerPhase::Move, {540, 1080});
    // From 200 this would reach 200 + 980 = 1180, but it is held at 600. The pointer is by now far
    // outside the view, and the drag goes on all the same.
    EventSystem::InjectPointer(0, PointerPhase::Move, {540, 100});
    EventSystem::InjectPointer(0, PointerPhase::Up, {540, 100});
    EXPECT_NEAR(crt->anchoredPosition().y, 600, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().y, 0.0f, 1e-3f);
}

TEST_F(UiEvents, VideoStandInRaisesItsEndInRealTime) {
    auto* video = CreateUiObject("video", &canvas->transform())->AddComponent<VideoPlayer>();
    video->clipLength = 1.0f;
    int ends = 0;
    video->loopPointReached.AddListener([&](VideoPlayer*) { ++ends; });
    // Game time stands still, so only a player that counts real time can reach its end.
    Time::SetTimeScale(0.0f);
    video->Play();
    Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(ends, 0);
    // 61 frames in all, one more than the 1 s clip needs, so rounding in 1/60 cannot leave it just
    // short.
    Frames(31, 1.0f / 60.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(video->isPlaying());
}

// An open list's labels stand on their own rows: the first option is not half under the
// dropdown's caption.
TEST_F(UiEvents, AnOpenDropdownDrawsEachOptionInsideItsRow) {
    Object* d = Box("dropdown", {0, 0});
    auto* dropdown = d->AddComponent<Dropdown>();
    dropdown->AddOptions({"English", "简体中文", "繁体中文"});
    World::Frame(1.0f / 60.0f);
    dropdown->Show();
    // Show builds the rows, and the layout is brought up to date here so that the corners can be
    // read without another frame.
    Canvas::UpdateLayout();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        Transform* row = d->transform().Find("Dropdown List/Item " + std::to_string(i));
        // Stops the test when a row is not found, since the next line goes through the pointer.
        ASSERT_NE(row, nullptr);
        const auto rowCorners = row->object().GetComponent<RectTransform>()->GetWorldCorners();
        const auto labelCorners = row->Find("Item Label")->object().GetComponent<RectTransform>()->GetWorldCorners();
        // Equal y at corners 0 and 2 ties the label to the row's whole vertical span. A label
        // shifted by half a row would fail both.
        EXPECT_FLOAT_EQ(labelCorners[0].y, rowCorners[0].y);
        EXPECT_FLOAT_EQ(labelCorners[2].y, rowCorners[2].y);
    }
}
