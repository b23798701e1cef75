/*
 * Builds the clock's three Parameters, puts a waveform oscillator on each and registers them all
 * in setup(). update() then turns frame times into the value of time. The running sum is kept
 * apart from that value, so the offset shifts the clock without accumulating.
 */
#include "params/TimeService.h"

#include "ofUtils.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"

namespace {
// Fixed ids, so MIDI bindings, favourites and oscillators of the time Parameters survive a restart.
std::shared_ptr<Parameter> timeParameter(const std::string &name, float value, float max) {
  auto parameter = std::make_shared<Parameter>(name, value, 0.0f, max);
  parameter->paramId = name + "-00000000";
  return parameter;
}
} // namespace

TimeService::TimeService()
    : time(timeParameter("Time", 0.0f, 1000000000.0f)), timeSpeed(timeParameter("Time Speed", 1.0f, 10.0f)),
      timeOffset(timeParameter("Time Offset", 0.0f, 10.0f)), timeOscillator(std::make_shared<WaveformOscillator>(time)),
      timeSpeedOscillator(std::make_shared<WaveformOscillator>(timeSpeed)),
      timeOffsetOscillator(std::make_shared<WaveformOscillator>(timeOffset)) {}

void TimeService::setup() {
  auto oscillationService = OscillationService::getService();
  oscillationService->addOscillator(timeOscillator);
  oscillationService->addOscillator(timeSpeedOscillator);
  oscillationService->addOscillator(timeOffsetOscillator);
  auto parameterService = ParameterService::getService();
  parameterService->addParameter(time);
  parameterService->addParameter(timeSpeed);
  parameterService->addParameter(timeOffset);
}

void TimeService::update() {
  // Summed in double, since near 100000 a float moves in steps of about 0.008, half a 60 Hz frame.
  // At speed 2 a 0.016 s frame adds 0.032; at speed 0 the clock stands still.
  elapsed += ofGetLastFrameTime() * static_cast<double>(timeSpeed->value);
  time->value = static_cast<float>(elapsed + static_cast<double>(timeOffset->value));
}
