/*
 * Holds the speed and scale of the TriangleMap generator, each with an oscillator, for
 * TriangleMapShader to read.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class TriangleMapSettings : public ShaderSettings {
public:
  TriangleMapSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 5.0f)),
        scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        scaleOscillator(std::make_shared<WaveformOscillator>(scale)) {
    /* Hands over both lists and the JSON in one call, so this constructor makes no separate calls
       to load and registerParameters. It runs in the body, once all four members exist. */
    listParameters({speed, scale}, {speedOscillator, scaleOscillator}, j);
  }

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
};
