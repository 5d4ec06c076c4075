/*
 * Runs a callback after a wait on either the game clock or the real clock. DelayToDo picks the
 * routine and starts it on the given component. The action is taken by value, so the suspended
 * routine keeps its own copy until the call.
 */
#include "core/DelayDo.h"

#include "engine/Component.h"
#include "engine/Time.h"

namespace tumble {

engine::Routine DelayDo::DelayToInvokeDo(float delaySeconds, Action action) {
    co_await engine::WaitForSeconds(delaySeconds);
    if (action) action();
}

engine::Routine DelayDo::DelayIgnoreTimeToDo(float delaySeconds, Action action) {
    // Polled rather than a single real-time wait so a zero delay fires in the starting step.
    const double due = engine::Time::realtimeAsDouble() + delaySeconds;
    while (engine::Time::realtimeAsDouble() < due) co_await engine::NextFrame();
    if (action) action();
}

engine::RoutineHandle DelayDo::DelayToDo(engine::Component* mono, float delayTime, Action action,
                                         bool ignoreTimeScale) {
    // Without a component nothing starts: the action is dropped and the handle is empty.
    if (!mono) return {};
    return mono->StartCoroutine(ignoreTimeScale ? DelayIgnoreTimeToDo(delayTime, std::move(action))
                                                : DelayToInvokeDo(delayTime, std::move(action)));
}

}  // namespace tumble
