#pragma once
#include "engine/tween/Tween.h"

namespace engine {

/// A timeline of tweens and callbacks, itself a tween (delay, loops, ease of its time, target).
/// Tweens added to it leave the manager's top level and run on the sequence's time; their own
/// delays and loops count as part of their length. Add everything before the first frame it
/// runs. Yoyo plays the timeline backwards on odd loops; Incremental loops as Restart.
/// Callbacks run when the timeline passes their time, in either direction.
class Sequence : public Tween {
public:
    static Sequence Create();

    /// At the end of the timeline.
    Sequence& Append(Tween tween);
    /// At the start time of the last appended or joined item.
    Sequence& Join(Tween tween);
    /// At `atSeconds` from the timeline's start.
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    using Tween::Tween;
    float lastStart_ = 0.0f;
};

}  // namespace engine
