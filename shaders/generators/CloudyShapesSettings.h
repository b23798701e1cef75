/*
 * Holds a shader value and a speed, each with an oscillator, and hands both lists and the JSON to
 * listParameters.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class CloudyShapesSettings : public ShaderSettings {
public:
  CloudyShapesSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "CloudyShapes"),
        shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 2.0f)),
        shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
    listParameters({shaderValue, speed}, {shaderValueOscillator, speedOscillator}, j);
  }

  // Listed with the base class, though the shader's panel shows only the speed.
  std::shared_ptr<Parameter> shaderValue;
  // Scales the clock.
  std::shared_ptr<Parameter> speed;
  // Declared after the parameters they take, as construction follows that order.
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};
