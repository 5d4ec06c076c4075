/*
 * Owns the current host and a first-in, first-out queue of its messages. Post appends and makes
 * sure a pump exists to deliver them; the pump empties the queue through TakeMessages.
 */
#include "host/HostApplication.h"

#include "core/ClassStatics.h"
#include "host/HostMessagePump.h"

namespace tumble {

std::unique_ptr<HostApplication> HostApplication::current;
std::deque<HostMessage> HostApplication::queue;
static const ClassStatics::Registrar kStaticsHostApplication{"HostApplication", &HostApplication::ResetStatics};

HostApplication* HostApplication::Current() { return current.get(); }

void HostApplication::Install(std::unique_ptr<HostApplication> host) {
    current = std::move(host);
    queue.clear();
    if (current) HostMessagePump::Ensure();
}

void HostApplication::Post(HostMessage message) {
    queue.push_back(std::move(message));
    HostMessagePump::Ensure();
}

std::vector<HostMessage> HostApplication::TakeMessages() {
    // Hands over a complete batch, so a Post made while the caller walks it lands in the emptied
    // queue.
    std::vector<HostMessage> out(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
    queue.clear();
    return out;
}

size_t HostApplication::QueuedMessages() { return queue.size(); }

void HostApplication::ResetStatics() {
    current.reset();
    queue.clear();
}

}  // namespace tumble
