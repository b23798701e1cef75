/*
 * Makes openFrameworks' elapsed time follow a stored time point that moves only when advance is
 * called.
 */
#include "support/DrivenClock.h"

#include "ofElapsedTimeClock.h"
#include "ofUtils.h"

DrivenClock::DrivenClock() : now(std::chrono::steady_clock::now()) {
  // The callback captures this, so the destructor has to unset it.
  ofSetElapsedTimeClock([this] { return now; });
}

DrivenClock::~DrivenClock() { ofSetElapsedTimeClock(nullptr); }

void DrivenClock::advance(double seconds) {
  now += std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}
