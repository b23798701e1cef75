/*
 * Builds the speed and scale of the moving copy, each with an oscillator. A scale of 0.1 draws the
 * copy at a tenth of the input's width and height.
 */
#include "shaders/effects/BounceSettings.h"

BounceSettings::BounceSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 10.0f)),
      scale(std::make_shared<Parameter>("Scale", 0.1f, 0.0f, 1.0f)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)) {
  listParameters({speed, scale}, {speedOscillator, scaleOscillator}, j);
}
