/*
 * Checks the tween system by advancing time in small fixed steps and comparing the animated value
 * with one worked out by hand. Easing curves are tested as pure functions. Single tweens and
 * sequences then run through the world's frames, or through direct update calls in the loop test.
 * Callbacks write to local counters and logs, which show how often and in what order they fire.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

using namespace engine;

TEST(TweenEase, CurvesHitTheirKnownValues) {
    // Values follow from the curve formulas: OutQuad at 0.5 is 1 - 0.5² = 0.75, and InOutQuad at
    // 0.25 is 2 * 0.25² = 0.125. OutBack passes 1 on its way. The last two rows lie outside 0..1
    // and expect the clamped ends.
    struct Case {
        Ease ease;
        float t, value;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},   {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutQuad, 2.0f, 1.0f},  {Ease::OutQuad, -1.0f, 0.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.value, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
    // Walks the enum by number, so it relies on the values being contiguous and on OutElastic
    // being the last. A curve added after it needs this bound moved.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_NEAR(EaseEvaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4f) << e;
        EXPECT_NEAR(EaseEvaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4f) << e;
    }
}

class TweenTest : public testutil::TestWorld {};

TEST_F(TweenTest, DefaultEaseDelayAndCompletionTiming) {
    Object* o = Object::Create("o");
    int done = 0;
    Tweens::LocalMove(o->transform(), {10, 0, 0}, 1.0f).SetDelay(0.5f).OnComplete([&] { ++done; });
    o->transform().SetLocalPosition({2, 0, 0});  // start values are read when the tween starts
    // 24 frames of 0.02 make 0.48 s, just short of the 0.5 s delay.
    Frames(24, 0.02f);
    EXPECT_EQ(o->transform().localPosition().x, 2.0f) << "still in the delay";
    // At 1.0 s the tween is half way through its own second. OutQuad gives 0.75 there, so x is 2 +
    // 8 * 0.75 = 8, counted from the moved start of 2.
    Frames(26, 0.02f);
    EXPECT_NEAR(o->transform().localPosition().x, 2 + 8 * 0.75f, 1e-3f) << "out-quad by default";
    // 76 frames make 1.52 s, past the end at 1.5 s.
    Frames(26, 0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(o->transform().localPosition().x, 10, 1e-5f);
    // More frames after the end must not fire the callback again.
    Frames(10, 0.02f);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementalAndEndless) {
    struct Case {
        LoopType type;
        int loops;
        float at, expected;
        bool active;
    } cases[] = {
        {LoopType::Restart, 3, 1.5f, 5, true},    {LoopType::Restart, 3, 3.1f, 10, false},
        {LoopType::Yoyo, 2, 1.5f, 5, true},       {LoopType::Yoyo, 2, 1.75f, 2.5f, true},
        {LoopType::Yoyo, 2, 2.5f, 0, false},      {LoopType::Incremental, 3, 2.5f, 25, true},
        {LoopType::Incremental, 3, 3.5f, 30, false}, {LoopType::Restart, -1, 100.25f, 2.5f, true},
    };
    // Examples: Yoyo at 1.75 is three quarters through the way back, so 10 falls to 2.5.
    // Incremental at 2.5 has two finished loops of 10 plus half of the third, 25. A finished Yoyo
    // of two loops rests at its start, 0.
    for (const Case& c : cases) {
        float v = 0;
        int steps = 0;
        Tween t = Tween::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; });
        Tween::UpdateAll(0.0f, 0.0f);
        // 0.125 is exact in binary, so even the 802 steps to 100.25 add up without drift. A time
        // that is not a multiple stops at the step before it: 3.1 advances exactly 3.0, which
        // already completes three loops.
        for (float s = 0; s + 0.125f <= c.at + 1e-4f; s += 0.125f) Tween::UpdateAll(0.125f, 0.125f);
        EXPECT_NEAR(v, c.expected, 1e-3f) << static_cast<int>(c.type) << " loops " << c.loops << " at " << c.at;
        EXPECT_EQ(t.IsActive(), c.active) << static_cast<int>(c.type) << " at " << c.at;
        // An endless tween has loops of -1, which would make the minimum below negative.
        if (c.loops > 0) {
            // Each whole second finishes one loop, capped at the loop count: 2.5 s with two loops
            // gives 2.
            EXPECT_EQ(steps, std::min(c.loops, static_cast<int>(c.at))) << "step callbacks";
        }
        // The tween's lambdas hold references to v and steps of this pass. One still active would
        // write to them after they are gone when the next case updates all tweens.
        t.Kill();
    }
}

TEST_F(TweenTest, SequencesChainJoinIntervalsCallbacksAndLoop) {
    Object* o = Object::Create("o");
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    // Joined tweens share the start of the one before. The timeline is move and scale 0 to 1,
    // callback at 1, pause to 1.5, move back to 2.5.
    s.Append(Tweens::LocalMoveX(o->transform(), 10, 1).SetEase(Ease::Linear))
        .Join(Tweens::ScaleY(o->transform(), 3, 1).SetEase(Ease::Linear))
        .AppendCallback([&] { log.push_back("mid"); })
        .AppendInterval(0.5f)
        .Append(Tweens::LocalMoveX(o->transform(), 0, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("back"); }));
    s.SetLoops(2, LoopType::Restart).OnComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    Frames(25, 0.02f);
    EXPECT_NEAR(o->transform().localPosition().x, 5, 1e-3f);
    EXPECT_NEAR(o->transform().localScale().y, 2, 1e-3f);
    Frames(50, 0.02f);  // 1.5 s: in the interval
    EXPECT_NEAR(o->transform().localPosition().x, 10, 1e-3f);
    EXPECT_EQ(log, std::vector<std::string>{"mid"});
    Frames(75, 0.02f);  // 3.0 s: second loop, half of the first move again from 0
    EXPECT_NEAR(o->transform().localPosition().x, 5, 1e-3f) << "restart rewinds to the captured start";
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "back"}));
    // 260 frames reach 5.2 s, past both loops of 2.5 s. The inner callbacks fire once per loop,
    // while the sequence's own fires once at the very end.
    Frames(110, 0.02f);
    EXPECT_EQ(log, (std::vector<std::string>{"mid", "back", "mid", "back", "done"}));
    EXPECT_FALSE(s.IsActive());

    // A yoyo sequence plays back to its start values; endless sequences never complete.
    Object* p = Object::Create("p");
    Sequence pulse = Sequence::Create();
    pulse.Append(Tweens::Scale(p->transform(), 2.0f, 1)).Append(Tweens::Scale(p->transform(), 0.5f, 1));
    pulse.SetLoops(-1, LoopType::Restart);
    Frames(200, 0.02f);  // 4 s = two whole loops
    // On the loop boundary the value is the end of the last tween, 0.5, and not the rewound start
    // of 1.
    EXPECT_NEAR(p->transform().localScale().x, 0.5f, 1e-3f);
    EXPECT_TRUE(pulse.IsActive());
}

TEST_F(TweenTest, RealTimeRunsAtTimeScaleZeroAndGameTimeStops) {
    Object* o = Object::Create("o");
    Tween game = Tweens::LocalMoveX(o->transform(), 10, 1).SetEase(Ease::Linear);
    Object* r = Object::Create("r");
    // SetUpdate(true) puts this tween on unscaled time, so 30 frames of 1/60 s bring it half way
    // while the other stands still.
    Tween real = Tweens::LocalMoveX(r->transform(), 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(30, 1.0f / 60.0f);
    EXPECT_EQ(o->transform().localPosition().x, 0.0f);
    EXPECT_NEAR(r->transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_TRUE(game.IsActive());
}

TEST_F(TweenTest, DestroyedTargetsEndQuietlyAndKillByTargetCompleteWork) {
    Object* o = Object::Create("o");
    int callbacks = 0;
    Tween t = Tweens::Rotate(o->transform(), {0, 90, 0}, 1).OnComplete([&] { ++callbacks; }).OnUpdate([&] { ++callbacks; });
    Object::Destroy(o);
    Frames(1);  // destruction happens at the end of this frame, after the tweens advanced
    // Clears whatever OnUpdate counted during the frame in which the target was still alive.
    callbacks = 0;
    Frames(100);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(callbacks, 0);

    Object* a = Object::Create("a");
    int completed = 0;
    Tweens::Scale(a->transform(), 2.0f, 5).OnComplete([&] { ++completed; });
    Tweens::LocalMove(a->transform(), {1, 1, 1}, 5).OnComplete([&] { ++completed; });
    // The tweens were made on the transform, yet the owning object finds both. Killing leaves
    // their completion callbacks uncalled.
    EXPECT_EQ(Tween::KillByTarget(a), 2);
    EXPECT_EQ(completed, 0);
    Tween c = Tweens::Scale(a->transform(), 3.0f, 5).OnComplete([&] { ++completed; });
    // Unlike a kill, Complete jumps to the end value and runs the callback at once, without a
    // frame.
    c.Complete();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(a->transform().localScale(), Vector3(3.0f));
}

TEST_F(TweenTest, RotationModesShortestBeyond360AndAdd) {
    struct Case {
        RotateMode mode;
        float startZ, endZ, halfwayZ;  ///< halfway local z angle, 0..360
    } cases[] = {
        {RotateMode::Fast, 350, 10, 0},          // across 0, not the long way round
        {RotateMode::FastBeyond360, 0, 720 + 90, 45},  // turns 2¼ times; halfway at 405 = 45
        {RotateMode::LocalAxisAdd, 30, -360, 210},
    };
    // Half way values: 350 to 10 goes 20 degrees forward and reaches 360, which is 0. Adding -360
    // to 30 gives 30 - 180 = -150, read back as 210.
    for (const Case& c : cases) {
        Object* o = Object::Create("o");
        o->transform().SetLocalEulerAngles({0, 0, c.startZ});
        Tweens::LocalRotate(o->transform(), {0, 0, c.endZ}, 1, c.mode).SetEase(Ease::Linear);
        Frames(25, 0.02f);
        float z = o->transform().localEulerAngles().z;
        // Rounding may read an angle of 0 as just under 360. Shifting it to a small negative
        // number keeps the comparison near 0.
        if (z > 359.99f) z -= 360.0f;
        EXPECT_NEAR(z, c.halfwayZ, 0.05f) << static_cast<int>(c.mode);
    }
}
