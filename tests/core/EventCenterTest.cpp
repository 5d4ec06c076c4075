/*
 * Registers recording handlers on an event bus and compares one text log with the calls expected.
 * Each recorder appends its label and first two arguments to the shared string, so a single
 * comparison checks who ran, in what order and with what values. Tests clear the string between
 * dispatches when they want to see one dispatch alone.
 */
#include <string>

#include "CoreTestData.h"
#include "core/EventCenter.h"

using namespace tumble;

namespace {

class CoreEventCenter : public coretest::DataWorld {
protected:
    // The label is copied into the handler because the handler outlives this call; the log is
    // reached through the fixture, which must outlive the bus's use of it. The third argument is
    // ignored.
    EventHandler Recorder(const std::string& label) {
        return EventHandler::Make([this, label](const EventArg& a, const EventArg& b, const EventArg&) {
            calls += label + "(" + a.ToText() + "," + b.ToText() + ")";
        });
    }
    std::string calls;
};

TEST_F(CoreEventCenter, HandlersRunInOrderAndRemovalTakesTheLatestOccurrence) {
    EventCenter* bus = Spawn<EventCenter>("EventCenter");
    bus->DispatchTrigger("changePrefsData", 1, 2);
    EXPECT_EQ(calls, "");

    const EventHandler a = Recorder("A");
    const EventHandler b = Recorder("B");
    bus->AddEventListener("changePrefsData", a);
    bus->AddEventListener("changePrefsData", b);
    bus->AddEventListener("changePrefsData", a);
    bus->DispatchTrigger("changePrefsData", 4, 12);
    EXPECT_EQ(calls, "A(4,12)B(4,12)A(4,12)");

    calls.clear();
    bus->RemoveEventListener("changePrefsData", a);
    bus->DispatchTrigger("changePrefsData", 1, 1);
    // Removing A from A, B, A drops the last entry. Dropping the first would leave B, A and swap
    // the order here.
    EXPECT_EQ(calls, "A(1,1)B(1,1)");

    bus->RemoveEventListener("changePrefsData", b);
    bus->RemoveEventListener("changePrefsData", a);
    EXPECT_FALSE(bus->HasListeners("changePrefsData"));
    bus->RemoveEventListener("changePrefsData", a);  // no entry: left alone

    bus->AddEventListener("other", a);
    bus->Clear();
    calls.clear();
    bus->DispatchTrigger("other", 1, 1);
    EXPECT_EQ(calls, "");
    bus->AddEventListener("other", b);
    bus->DispatchTrigger("other", 7, 8);
    EXPECT_EQ(calls, "B(7,8)");
}

TEST_F(CoreEventCenter, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    EventCenter* bus = Spawn<EventCenter>("EventCenter");
    const EventHandler late = Recorder("L");
    // This handler adds another copy of the late listener each time it runs. The second dispatch
    // prints one L, from the copy added during the first; the copy added just now waits again. The
    // empty brackets are arguments that were not passed.
    bus->AddEventListener("e", [&](const EventArg&, const EventArg&, const EventArg&) {
        calls += "R";
        bus->AddEventListener("e", late);
    });
    bus->DispatchTrigger("e");
    EXPECT_EQ(calls, "R");
    calls.clear();
    bus->DispatchTrigger("e");
    EXPECT_EQ(calls, "RL(,)");
}

TEST_F(CoreEventCenter, ArgumentsReadAsText) {
    const EventArg none;
    EXPECT_EQ(none.ToText(), "");
    EXPECT_TRUE(none.IsNone());
    EXPECT_EQ(EventArg(-17).ToText(), "-17");
    EXPECT_EQ(EventArg(2.5f).ToText(), "2.5");
    EXPECT_EQ(EventArg("42").ToText(), "42");
    EXPECT_EQ(EventArg(std::string("x y")).ToText(), "x y");
}

TEST_F(CoreEventCenter, FirstBusStaysInstanceAndEveryBusOutlivesItsScene) {
    EventCenter* first = Spawn<EventCenter>("EventCenter");
    first->AddEventListener("e", Recorder("A"));
    LeaveScene();
    EventCenter* second = Spawn<EventCenter>("EventCenter");
    // A second bus must not take over the static instance, even though the scene that created the
    // first one has gone.
    EXPECT_EQ(EventCenter::instance.Get(), first);
    engine::Handle<EventCenter> secondHandle(second);
    LeaveScene();
    ASSERT_TRUE(EventCenter::instance);
    EXPECT_TRUE(secondHandle);
    // The listener was added two scene changes ago, so this shows that registrations survive along
    // with the bus.
    EventCenter::instance->DispatchTrigger("e", 3, 4);
    EXPECT_EQ(calls, "A(3,4)");
}

}  // namespace
