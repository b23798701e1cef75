/*
 * Holds the wisp's centre and size, each with an oscillator, and restores them from JSON on
 * construction. SwirlingSoulShader reads the current values when it sets its uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class SwirlingSoulSettings : public ShaderSettings {
public:
  SwirlingSoulSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        x(std::make_shared<Parameter>("X", 0.0f, -1.0f, 1.0f)),
        y(std::make_shared<Parameter>("Y", 0.0f, -1.0f, 1.0f)),
        size(std::make_shared<Parameter>("Size", 2.0f, 0.0f, 4.0f)),
        xOscillator(std::make_shared<WaveformOscillator>(x)),
        yOscillator(std::make_shared<WaveformOscillator>(y)),
        sizeOscillator(std::make_shared<WaveformOscillator>(size)) {
    parameters = {x, y, size};
    oscillators = {xOscillator, yOscillator, sizeOscillator};
    load(j);
    registerParameters();
  }

  /* 0 is the middle of the range: SwirlingSoulShader adds 1, so the default reaches the program as
     1. */
  std::shared_ptr<Parameter> x;
  std::shared_ptr<Parameter> y;
  std::shared_ptr<Parameter> size;
  /* The oscillators must stay declared below the parameters: members are built in declaration
     order, and each oscillator takes a finished parameter. */
  std::shared_ptr<WaveformOscillator> xOscillator;
  std::shared_ptr<WaveformOscillator> yOscillator;
  std::shared_ptr<WaveformOscillator> sizeOscillator;
};
