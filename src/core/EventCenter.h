#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/EventArg.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tumble {

/// A registered event handler. The id gives it identity, so the same handler can be added more
/// than once and later removed; copies share the id.
struct EventHandler {
    using Fn = std::function<void(const EventArg&, const EventArg&, const EventArg&)>;
    uint64_t id = 0;
    Fn fn;

    /// A handler with a fresh id.
    static EventHandler Make(Fn fn);
};

/// Named-event bus. Handlers run synchronously, in order of registration, inside the dispatching
/// call; a handler that throws stops the dispatch and the exception reaches the dispatcher.
///
/// Every bus object survives scene loads; the first one created is `instance` and is the one
/// callers use. Later copies (from a scene entered again) stay alive and idle.
class EventCenter : public engine::Component {
public:
    static engine::Handle<EventCenter> instance;

    void Awake() override;

    /// Appends the handler to the name's list (no duplicate check: added twice, runs twice).
    void AddEventListener(const std::string& name, const EventHandler& action);
    /// Wraps `fn` in a fresh handler, adds it and returns it for later removal.
    EventHandler AddEventListener(const std::string& name, EventHandler::Fn fn);
    /// Takes out the most recently added occurrence of the handler; an emptied name is dropped.
    void RemoveEventListener(const std::string& name, const EventHandler& action);
    void DispatchTrigger(const std::string& name, const EventArg& parm1 = {}, const EventArg& parm2 = {},
                         const EventArg& parm3 = {});
    void Clear();

    bool HasListeners(const std::string& name) const { return eventDic.count(name) != 0; }

    static void ResetStatics();

private:
    std::unordered_map<std::string, std::vector<EventHandler>> eventDic;
};

/// Holder of event-name constants.
class EventCode : public engine::Component {
public:
    static engine::Handle<EventCode> instance;
    static inline const std::string STANDARDMODECOUNT = "StandardModeCount";

    void Start() override;
    static void ResetStatics();
};

}  // namespace tumble
