/*
 * Builds radius, scale and speed with one oscillator each, under a name chosen by the caller.
 */
#include "shaders/effects/CirclePathSettings.h"

// CirclePathShader adds Speed to its angle once per shade, in radians: 0.05 makes a turn in about
// 126 frames, 0.2 in about 31.
CirclePathSettings::CirclePathSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      radius(std::make_shared<Parameter>("Radius", 0.4f, 0.1f, 1.0f)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.1f, 10.0f)),
      speed(std::make_shared<Parameter>("Speed", 0.05f, 0.01f, 0.2f)),
      radiusOscillator(std::make_shared<WaveformOscillator>(radius)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
  listParameters({radius, scale, speed}, {radiusOscillator, scaleOscillator, speedOscillator}, j);
}
