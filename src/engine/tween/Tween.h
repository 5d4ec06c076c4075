#pragma once
#include <functional>
#include <memory>

#include "engine/Color.h"
#include "engine/Handle.h"
#include "engine/Mathf.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      ///< every loop runs start → end
    Yoyo,         ///< odd loops run end → start
    Incremental,  ///< every loop continues from the previous end by the same change
};

struct TweenCore;

/// A value animated over time, or (Sequence) a timeline of them. Tween is a cheap shared handle
/// to the animation, which the tween manager owns until it completes or is killed; a handle to
/// an ended tween stays safe (calls do nothing, IsActive() is false).
///
/// Timing: a tween waits `delay` seconds, then runs `duration` seconds per loop (loops -1:
/// endlessly). It advances once per frame in a World late hook (after LateUpdate), by the
/// frame's game delta, or by the real delta with SetUpdate(true); a tween created during a
/// frame advances already in that frame's hook. Start values are read when the tween first
/// advances past its delay (not when it is created). OnComplete runs once, when the last loop
/// ends (also through Complete()), never on Kill. A tween bound to a target (SetTarget; the
/// shortcut tweens do it) ends quietly, without callbacks, once the target is destroyed.
///
/// Setters return the handle so calls chain: `Tweens::LocalMove(t, p, 1).SetEase(...).OnComplete(f)`.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    /// count -1: endless; 0 and 1: once.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    /// true: real (unscaled) time; false (default): game time.
    Tween& SetUpdate(bool realTime);
    Tween& OnComplete(std::function<void()> callback);
    /// After every loop (the last included).
    Tween& OnStepComplete(std::function<void()> callback);
    /// After every advance that changed the value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Binds the tween to a target: KillByTarget finds it, and it ends quietly when the target
    /// is destroyed.
    Tween& SetTarget(const Ref* target);
    Tween& Pause();
    Tween& Play();

    /// Ends now; with complete, jumps to the end first (and runs OnComplete).
    void Kill(bool complete = false);
    /// Jumps to the end of the last loop (of the current loop when endless) and runs OnComplete.
    void Complete();
    /// True until it completes or is killed.
    bool IsActive() const;
    bool IsPlaying() const;
    /// Seconds of one loop.
    float Duration() const;
    /// Seconds since the delay ended (all loops).
    float Elapsed() const;
    int CompletedLoops() const;

    std::shared_ptr<TweenCore> core() const { return core_; }

    // --- Creation -------------------------------------------------------------------------
    /// Generic value tweens through a getter and a setter (materials and anything else).
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    /// A tween with only timing: `onProgress(eased, loopIndex)` is called each advance and
    /// `onStart` once when it starts; either returning false ends the tween quietly.
    static Tween Custom(std::function<bool()> onStart, std::function<bool(float eased, int loopIndex)> onProgress,
                        float duration);

    // --- Manager --------------------------------------------------------------------------
    /// Kills every tween bound to the target (sequences included); returns how many.
    static int KillByTarget(const Ref* target, bool complete = false);
    static void KillAll();
    /// Top-level tweens and sequences alive.
    static int ActiveCount();
    /// Advances every tween (called by the late hook; tests may call it directly).
    static void UpdateAll(float gameDelta, float realDelta);

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
