/*
 * Builds the inset's place, scale, turn and opacity, with an oscillator on each, and makes scale
 * the audio-reactive one.
 */
#include "shaders/effects/StageSettings.h"

// The defaults put the inset's centre in the middle of the canvas, at its own size, unturned and
// opaque. Rotation is bounded by two pi either way, a full turn in radians.
StageSettings::StageSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Stage"),
      x(std::make_shared<Parameter>("X", 0.5f, 0.0f, 1.0f)),
      y(std::make_shared<Parameter>("Y", 0.5f, 0.0f, 1.0f)),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f)),
      rotation(std::make_shared<Parameter>("Rotation", 0.0f, -6.2831855f, 6.2831855f)),
      alpha(std::make_shared<Parameter>("Alpha", 1.0f, 0.0f, 1.0f)),
      xOscillator(std::make_shared<WaveformOscillator>(x)),
      yOscillator(std::make_shared<WaveformOscillator>(y)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)),
      rotationOscillator(std::make_shared<WaveformOscillator>(rotation)),
      alphaOscillator(std::make_shared<WaveformOscillator>(alpha)) {
  audioReactiveParameter = scale;
  listParameters({x, y, scale, rotation, alpha}, {xOscillator, yOscillator, scaleOscillator, rotationOscillator, alphaOscillator}, j);
}
