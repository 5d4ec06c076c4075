#pragma once
#include <functional>
#include <string_view>

#include "engine/Routine.h"

namespace engine {
class Component;
}

namespace tumble {

/// Delayed calls as routines. The caller starts the routine on one of its own components, so the
/// call is dropped when that component's object goes away or its routines are stopped first.
class DelayDo {
public:
    using Action = std::function<void()>;

    /// Waits `delaySeconds` of game time (frozen while the time scale is 0), then calls `action`.
    static engine::Routine DelayToInvokeDo(float delaySeconds, Action action);
    /// Waits `delaySeconds` of real time, checking once per frame; a delay of 0 or less calls
    /// `action` in the step that starts the routine.
    static engine::Routine DelayIgnoreTimeToDo(float delaySeconds, Action action);
    /// Starts one of the two on `mono` and returns its handle.
    static engine::RoutineHandle DelayToDo(engine::Component* mono, float delayTime, Action action,
                                           bool ignoreTimeScale);

    static bool IsNullOrEntry(const char* str) { return str == nullptr || *str == '\0'; }
    static bool IsNullOrEntry(std::string_view str) { return str.empty(); }
};

}  // namespace tumble
