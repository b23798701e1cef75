/*
 * Turns SIGTERM and SIGINT into one atomic flag that nothing here lowers again, so the handler's
 * only work is a single store.
 */
#include "platform/linux/TerminationSignals.h"

#include <atomic>
#include <csignal>

namespace {
std::atomic<bool> requested{false};

void onTerminationSignal(int) { requested.store(true); }
} // namespace

void installTerminationSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested() { return requested.load(); }
