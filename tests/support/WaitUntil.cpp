/*
 * Polls a condition against a clock that system time changes do not move.
 */
#include "support/WaitUntil.h"

#include <chrono>
#include <thread>

bool waitUntil(const std::function<bool()> &condition, double seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    // Reached after a check, so the condition runs at least once.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}
