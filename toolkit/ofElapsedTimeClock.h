#pragma once
#include <chrono>
#include <functional>

// The steady clock that ofGetElapsedTimef and the movie player read; tests drive one of their
// own, an empty one restores the system's.
void ofSetElapsedTimeClock(std::function<std::chrono::steady_clock::time_point()> clock);
std::chrono::steady_clock::time_point ofElapsedTimeClockNow();
