/*
 * Sets up speed and radius, both starting at 0 in a range of 0 to 10, with an oscillator each, and
 * passes them to listParameters with the JSON.
 */
#include "shaders/effects/HalfToneSettings.h"

HalfToneSettings::HalfToneSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      speed(std::make_shared<Parameter>("Speed", 0.0f, 0.0f, 10.0f)),
      radius(std::make_shared<Parameter>("Radius", 0.0f, 0.0f, 10.0f)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)),
      radiusOscillator(std::make_shared<WaveformOscillator>(radius)) {
  listParameters({speed, radius}, {speedOscillator, radiusOscillator}, j);
}
