#include "engine/platform/StopSignal.h"

#include <signal.h>

namespace engine {
namespace {

volatile sig_atomic_t gRaised = 0;

void OnStop(int) { gRaised = 1; }

}  // namespace

void StopSignal::Install() {
    struct sigaction action{};
    action.sa_handler = OnStop;
    sigemptyset(&action.sa_mask);
    // Restarted calls: a signal in the middle of a read or a write of the file layer must not
    // turn into a failed save.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

bool StopSignal::Raised() { return gRaised != 0; }

void StopSignal::Reset() { gRaised = 0; }

}  // namespace engine
