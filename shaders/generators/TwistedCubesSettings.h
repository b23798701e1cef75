/*
 * Holds the spacing and shape of the TwistedCubes generator, each with an oscillator, and restores
 * them from JSON.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class TwistedCubesSettings : public ShaderSettings {
public:
  TwistedCubesSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "TwistedCubes"),
        spacing(std::make_shared<Parameter>("Spacing", 0.25f, 0.01f, 0.5f)),
        shape(std::make_shared<Parameter>("Shape", 1.0f, 0.5f, 1.0f)),
        spacingOscillator(std::make_shared<WaveformOscillator>(spacing)),
        shapeOscillator(std::make_shared<WaveformOscillator>(shape)) {
    parameters = {spacing, shape};
    oscillators = {spacingOscillator, shapeOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> spacing;
  /* The default and the maximum are both exactly 1, the one value at which TwistedCubesShader
     picks its SHARP_CUBES program. With a maximum below 1, the slider could no longer reach it. */
  std::shared_ptr<Parameter> shape;
  std::shared_ptr<WaveformOscillator> spacingOscillator;
  std::shared_ptr<WaveformOscillator> shapeOscillator;
};
