/*
 * Drives an Animator through a small state machine, frame by frame, and checks the states, clip
 * events and animated values that result. The fixture builds clips, a controller over them and a
 * root object with a child, so a test sets parameters or calls Play, advances time with Frames,
 * then reads the outcome. Events come back through a recorder component on the root, and curve
 * values through the transforms and a captured float. Clips and controller are shared with the
 * animator, so tests may edit them after it has been set up.
 */
#include <memory>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/anim/Animator.h"

using namespace engine;

namespace {

/// Records the clip events it receives, with their int parameter, in order.
class EventRecorder : public Component {
public:
    EventRecorder() {
        // The names are string literals, so the captured pointer stays valid after the loop ends.
        for (const char* name : {"Hit", "End", "Tick"})
            RegisterInvokable(name, [this, name] {
                // CurrentEvent() is dereferenced unchecked, so these handlers must run only while
                // a clip event is being delivered.
                calls.push_back(std::string(name) + ":" + std::to_string(Animator::CurrentEvent()->intParameter));
            });
    }
    std::vector<std::string> calls;
};

// GoogleTest constructs a new fixture for each test, so adding events or clearing transitions in
// one test cannot affect another.
class AnimTest : public testutil::TestWorld {
protected:
    /// idle (loops, 1 s) <-> open (0.5 s, once) driven by int "animation"; push on a trigger;
    /// run held at speed 0 as a gauge of child "bar"'s scale and a float property.
    void SetUp() override {
        TestWorld::SetUp();
        idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
        open = std::make_shared<AnimationClip>("atk01", 0.5f, false);
        // The empty path targets the animated object itself, while "bar" below names a child.
        open->AddPositionCurve("", {{0.0f, Vector3(0.0f)}, {0.5f, Vector3(0.0f, 2.0f, 0.0f)}});
        run = std::make_shared<AnimationClip>("run", 2.0f, false);
        run->AddScaleCurve("bar", {{0.0f, Vector3(0.0f, 1.0f, 1.0f)}, {2.0f, Vector3(1.0f)}});
        run->AddFloatCurve("bar", AnimationCurve({{0.0f, 0.0f}, {2.0f, 100.0f}}),
                           [this](Object&, float v) { fill = v; });

        controller = std::make_shared<AnimatorController>("box");
        controller->AddInt("animation");
        controller->AddBool("isshow");
        controller->AddFloat("rate", 1.0f);
        controller->AddTrigger("push");
        controller->AddState("idle", idle).AddTransition("atk01").When(AnimatorConditionMode::Equals, "animation", 1);
        controller->FindState("idle")->AddTransition("blink").When(AnimatorConditionMode::If, "isshow");
        controller->AddState("atk01", open).AddTransition("idle").ExitTime(1.0f).When(
            AnimatorConditionMode::Equals, "animation", 0);
        controller->AddState("blink").AddTransition("idle").When(AnimatorConditionMode::IfNot, "isshow");
        // Shares the 1 s idle clip, so an exit time of 0.5 means 0.5 s here. There is no
        // condition: time alone ends the state.
        controller->AddState("push", idle).AddTransition("idle").ExitTime(0.5f);
        // With speed 0 time never advances by itself, so the pose depends only on the time passed
        // to Play.
        controller->AddState("run", run).speed = 0.0f;
        controller->AddAnyStateTransition("push").When(AnimatorConditionMode::If, "push");

        root = Object::Create("box");
        Object::Create("bar", &root->transform());
        recorder = root->AddComponent<EventRecorder>();
        animator = root->AddComponent<Animator>();
        animator->SetController(controller);
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    std::shared_ptr<AnimationClip> idle, open, run;
    std::shared_ptr<AnimatorController> controller;
    Object* root = nullptr;
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
    // Starts outside the curve's 0 to 100 range, so a setter that was never called can't pass for
    // a real value.
    float fill = -1.0f;
};

TEST_F(AnimTest, ParametersKeepTheirTypeAndUnknownNamesAreIgnored) {
    LogCapture log;
    animator->SetInteger("animation", 3);
    animator->SetBool("isshow", true);
    animator->SetFloat("rate", 0.25f);
    animator->SetFloat("animation", 9.0f);  // wrong type: ignored
    animator->SetBool("missing", true);
    animator->SetBool("missing", true);
    EXPECT_EQ(animator->GetInteger("animation"), 3);
    EXPECT_TRUE(animator->GetBool("isshow"));
    EXPECT_FLOAT_EQ(animator->GetFloat("rate"), 0.25f);
    EXPECT_FALSE(animator->GetBool("missing"));
    // Counted after two writes and one read of the unknown name: it is reported once, not per
    // call.
    EXPECT_EQ(log.Count("'missing' does not exist"), 1);
}

TEST_F(AnimTest, TransitionsFollowBoolIntTriggerAndExitTime) {
    struct Step {
        const char* what;
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
    };
    // The rows form one chain, each starting from the state and parameters the previous one left,
    // so their order matters. Entering atk01 puts it at time 0; 2 frames bring it to 0.2 s of 0.5
    // s, and the next 4 carry it past the end. In the last row, a trigger still set would send
    // idle straight back to push.
    const std::vector<Step> steps = {
        {"starts in the default state", [](Animator&) {}, 1, "idle"},
        {"bool on", [](Animator& a) { a.SetBool("isshow", true); }, 1, "blink"},
        {"bool off", [](Animator& a) { a.SetBool("isshow", false); }, 1, "idle"},
        {"int 1 opens", [](Animator& a) { a.SetInteger("animation", 1); }, 1, "atk01"},
        {"int 0 before the exit time waits", [](Animator& a) { a.SetInteger("animation", 0); }, 2, "atk01"},
        {"exit time reached", [](Animator&) {}, 4, "idle"},
        {"trigger from any state", [](Animator& a) { a.SetTrigger("push"); }, 1, "push"},
        {"trigger consumed, exit at half", [](Animator&) {}, 6, "idle"},
    };
    for (const Step& s : steps) {
        s.act(*animator);
        Frames(s.frames, 0.1f);
        EXPECT_EQ(State(), s.state) << s.what;
    }
}

TEST_F(AnimTest, ClipEventsReachTheObjectAlsoWhenAddedAtRunTime) {
    open->AddEvent({0.15f, "Hit", 7, 0.0f, {}});
    animator->SetInteger("animation", 1);
    Frames(1, 0.1f);  // enters atk01 at time 0
    open->AddEvent({open->length(), "End", 2, 0.0f, {}});
    // Time goes from 0 to 0.2 s, passing the event at 0.15 s but not the one at 0.5 s.
    Frames(2, 0.1f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Hit:7"}));
    // Reaches 0.6 s in total. "animation" is still 1, so the state stays at its end, and End must
    // not fire again there.
    Frames(4, 0.1f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Hit:7", "End:2"}));

    LogCapture log;
    idle->AddEvent({0.45f, "Tick", 1, 0.0f, {}});
    idle->AddEvent({0.65f, "Nobody", 0, 0.0f, {}});
    // Without this, idle's transition on value 1 would lead back to atk01.
    animator->SetInteger("animation", 0);
    animator->Play("idle", 0, 0.0f);
    recorder->calls.clear();
    Frames(25, 0.1f);  // 2.5 s of a 1 s loop
    // Tick is passed at 0.45, 1.45 and 2.45 s. Nobody is passed at 0.65 and 1.65 s, yet is logged
    // once.
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Tick:1", "Tick:1", "Tick:1"}));
    EXPECT_EQ(log.Count("'Nobody' has no receiver"), 1);
}

// A receiver that adds an event to the clip it is called from changes the clip for the next
// steps only: the step under way delivers the events the clip had when the step began, also
// when the added one would fall between them and the clip's list grows in memory.
TEST_F(AnimTest, AnEventAddedByAReceiverWaitsForTheNextStep) {
    auto clip = std::make_shared<AnimationClip>("walk", 1.0f, false);
    clip->AddEvent({0.1f, "Hit", 1, 0.0f, {}});
    clip->AddEvent({0.2f, "Tick", 2, 0.0f, {}});
    controller->AddState("walk", clip);
    // A second recorder on the same object: the event reaches both components, and only the first
    // one's calls are checked.
    root->AddComponent<EventRecorder>()->RegisterInvokable("Hit", [clip] {
        // The clip starts with two events, so this lets the additions happen only once.
        if (clip->events().size() > 2) return;
        for (int i = 0; i < 32; ++i) clip->AddEvent({0.15f, "End", i, 0.0f, {}});
        clip->AddEvent({0.5f, "End", 99, 0.0f, {}});
    });
    animator->Play("walk", 0, 0.0f);
    // One step covers 0 to 0.3 s, so Hit, the added events at 0.15 s and Tick all lie inside it.
    Frames(1, 0.3f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"Hit:1", "Tick:2"}));
    recorder->calls.clear();
    // Covers 0.3 to 0.6 s: the events at 0.15 s are already behind and stay undelivered, while the
    // one at 0.5 s is reached.
    Frames(1, 0.3f);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"End:99"})) << "the added event, once the step reaches it";
}

TEST_F(AnimTest, StateHeldAtSpeedZeroIsAGauge) {
    Transform* bar = root->transform().Find("bar");
    for (float t : {0.25f, 0.75f, 0.5f}) {
        // The time is a fraction of the clip: 0.25 of 2 s is 0.5 s, giving fill 25 and scale 0.25.
        // An explicit time also moves a state that is already current, backwards too, as from 0.75
        // to 0.5.
        animator->Play("run", 0, t);
        Frames(3, 0.1f);
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);
        EXPECT_NEAR(fill, 100.0f * t, 1e-3f);
        EXPECT_NEAR(bar->localScale().x, t, 1e-5f);
    }
}

TEST_F(AnimTest, FinishedOnceStateHoldsItsLastPoseWhileTimeGrows) {
    animator->SetInteger("animation", 1);
    Frames(1, 0.1f);
    controller->FindState("atk01")->transitions.clear();  // stay at the end
    Frames(10, 0.1f);
    const AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("atk01"));
    EXPECT_FALSE(info.IsName("idle"));
    // Ten frames are 1 s, or about 2.0 lengths of the 0.5 s clip: normalized time isn't clamped at
    // 1, although the pose is.
    EXPECT_GE(info.normalizedTime, 1.01f);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_NEAR(root->transform().localPosition().y, 2.0f, 1e-5f);
}

TEST_F(AnimTest, ReEnablingStartsOverUnlessToldToKeepState) {
    for (bool keep : {false, true}) {
        animator->keepAnimatorStateOnDisable = keep;
        animator->SetInteger("animation", 1);
        Frames(1, 0.1f);
        // Must hold first, or the check for idle after re-enabling would prove nothing.
        ASSERT_EQ(State(), "atk01");
        animator->SetEnabled(false);
        Frames(1, 0.1f);
        animator->SetEnabled(true);
        // Read before another frame runs, so the reset, or the kept state, must already be in
        // place.
        EXPECT_EQ(State(), keep ? "atk01" : "idle") << keep;
        EXPECT_EQ(animator->GetInteger("animation"), keep ? 1 : 0) << keep;
        animator->SetController(controller);
    }
}

TEST_F(AnimTest, SpeedAndSpeedParameterScaleTime) {
    controller->FindState("idle")->speedParameter = "rate";
    animator->SetFloat("rate", 0.5f);
    animator->speed = 2.0f;
    Frames(3, 0.1f);
    // Both factors multiply: 2.0 * 0.5 gives normal speed, so 3 frames make 0.3 s of a 1 s clip.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
    animator->Play("idle");  // already current: keeps its time
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.3f, 1e-5f);
}

}  // namespace
