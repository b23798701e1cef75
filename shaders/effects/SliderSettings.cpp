/*
 * Builds a speed from 0.01 to 1, a range that excludes a standstill, with its oscillator, and a
 * vertical switch without one.
 */
#include "shaders/effects/SliderSettings.h"

SliderSettings::SliderSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      speed(std::make_shared<Parameter>("Speed", 0.1f, 0.01f, 1.0f)),
      vertical(std::make_shared<Parameter>("Vertical", ParameterType_Bool)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
  listParameters({speed, vertical}, {speedOscillator}, j);
}
