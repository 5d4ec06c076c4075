/*
 * Keeps lists of handlers by event name and calls them when that name is dispatched. Handlers are
 * matched by id because std::function objects cannot be compared, so a caller must keep the
 * EventHandler it got in order to remove it. The lists belong to the bus object, while the
 * instance handle and the id counter are shared by the whole process.
 */
#include "core/EventCenter.h"

#include <algorithm>

#include "core/ClassStatics.h"
#include "engine/Object.h"

namespace tumble {

engine::Handle<EventCenter> EventCenter::instance;
static const ClassStatics::Registrar kStaticsEventCenter{"EventCenter", &EventCenter::ResetStatics};
engine::Handle<EventCode> EventCode::instance;
static const ClassStatics::Registrar kStaticsEventCode{"EventCode", &EventCode::ResetStatics};

namespace {
// Raised before use, so the first handler gets 1 and the 0 of a default-constructed EventHandler
// matches none made by Make. ResetStatics leaves it running, which keeps old and new ids apart.
uint64_t nextHandlerId = 0;
}

EventHandler EventHandler::Make(Fn fn) { return EventHandler{++nextHandlerId, std::move(fn)}; }

void EventCenter::Awake() {
    if (!instance) instance = this;
    // Listeners registered in one scene must still hear events raised in the next.
    engine::Object::DontDestroyOnLoad(&object());
}

void EventCenter::AddEventListener(const std::string& name, const EventHandler& action) {
    eventDic[name].push_back(action);
}

EventHandler EventCenter::AddEventListener(const std::string& name, EventHandler::Fn fn) {
    EventHandler handler = EventHandler::Make(std::move(fn));
    AddEventListener(name, handler);
    return handler;
}

void EventCenter::RemoveEventListener(const std::string& name, const EventHandler& action) {
    auto entry = eventDic.find(name);
    if (entry == eventDic.end()) return;
    std::vector<EventHandler>& list = entry->second;
    auto last = std::find_if(list.rbegin(), list.rend(), [&](const EventHandler& h) { return h.id == action.id; });
    // base() of a reverse iterator points one past its element, so stepping on first gives the
    // forward position of the match itself. Removing A from A, B, A leaves A, B.
    if (last != list.rend()) list.erase(std::next(last).base());
    // HasListeners only looks for the name, so an empty list left here would still count as a
    // listener.
    if (list.empty()) eventDic.erase(entry);
}

void EventCenter::DispatchTrigger(const std::string& name, const EventArg& parm1, const EventArg& parm2,
                                  const EventArg& parm3) {
    auto entry = eventDic.find(name);
    if (entry == eventDic.end()) return;
    // The handlers as they stand at the call: one that registers or removes others while it runs
    // changes the next dispatch, not this one.
    const std::vector<EventHandler> handlers = entry->second;
    for (const EventHandler& handler : handlers)
        if (handler.fn) handler.fn(parm1, parm2, parm3);
}

void EventCenter::Clear() { eventDic.clear(); }

// Empties the handle only; the bus object and its registered handlers stay as they are.
void EventCenter::ResetStatics() { instance.Reset(); }

void EventCode::Start() {
    if (!instance) instance = this;
}

void EventCode::ResetStatics() { instance.Reset(); }

}  // namespace tumble
