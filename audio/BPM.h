#pragma once
#include <cstdint>
#include <functional>

// A tap-tempo clock: the tempo is the mean spacing of the taps since the last restart, and a
// pause of more than four seconds between taps restarts the count. Reports on standard
// output. Main thread only.
class BPM {
public:
  // Seconds on a monotonic clock; by default the steady clock counted from this clock's
  // construction, so single precision keeps millisecond resolution for hours.
  using Clock = std::function<double()>;

  explicit BPM(Clock clock = {});

  void startFresh();
  void tap();
  void setBpm(float value);
  // Reports the easing factor during the first second after a restart.
  void update();

  int32_t tapCount = 0;
  float bpm = 60.0f;
  float period = 1.0f;
  double lastTapTime = 0.0;
  double startTime = 0.0;

  static constexpr float restartGap = 4.0f;

private:
  double now() const { return clock(); }

  Clock clock;
};
