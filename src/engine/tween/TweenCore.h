#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/Handle.h"
#include "engine/tween/Tween.h"

namespace engine {

/// The state of one tween or sequence (engine-internal; use Tween and Sequence).
struct TweenCore {
    // Settings.
    float duration = 0.0f;  ///< one loop, s
    float delay = 0.0f;
    int loops = 1;          ///< -1 endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool realTime = false;
    bool hasTarget = false;
    Handle<Ref> target;
    std::function<void()> onComplete, onStepComplete, onUpdate;

    // Value tween: start capture and application. Returning false ends the tween quietly.
    std::function<bool()> startup;
    std::function<bool(float eased, int loopIndex)> apply;

    // Sequence.
    struct Item {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
    };
    bool isSequence = false;
    std::vector<Item> items;

    // Progress.
    float clock = 0.0f;    ///< seconds advanced, delay included
    bool started = false;
    bool active = true;    ///< false once completed or killed
    bool paused = false;
    bool completeFired = false;
    bool nested = false;   ///< owned by a sequence
    int lastLoop = -1;
    float lastLocal = 0.0f;  ///< sequence time within the loop at the last advance

    /// Length of all loops after the delay (infinity when endless).
    float FullDuration() const;
    /// Moves to `t` seconds after the delay. Returns false when the target is gone.
    bool GotoTime(float t);
};

}  // namespace engine
