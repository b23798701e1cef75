#pragma once
#include <chrono>

// Stands in for the steady clock behind the toolkit's elapsed time while it lives: the time moves
// only when the test advances it, however slowly the machine runs.
class DrivenClock {
public:
  DrivenClock();
  ~DrivenClock();
  DrivenClock(const DrivenClock &) = delete;
  DrivenClock &operator=(const DrivenClock &) = delete;
  void advance(double seconds);

private:
  std::chrono::steady_clock::time_point now;
};
