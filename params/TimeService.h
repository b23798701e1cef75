#pragma once
#include "core/ServiceContext.h"
#include "params/Parameter.h"
#include "params/WaveformOscillator.h"

#include <memory>

// The global clock that time-based shaders read as "Time", with its speed and offset.
class TimeService : public ContextService<TimeService> {
public:
  TimeService();

  // Registers the three oscillators, then the three Parameters.
  void setup();
  // Once per frame after the graph has rendered: time advances by the frame's delta times
  // "Time Speed", so a change of speed bends the curve instead of jumping; then the offset.
  void update();

  std::shared_ptr<Parameter> time;
  std::shared_ptr<Parameter> timeSpeed;
  std::shared_ptr<Parameter> timeOffset;
  std::shared_ptr<WaveformOscillator> timeOscillator;
  std::shared_ptr<WaveformOscillator> timeSpeedOscillator;
  std::shared_ptr<WaveformOscillator> timeOffsetOscillator;

private:
  double elapsed = 0.0;
};
