/*
 * Holds the five sliders of the UnknownPleasures generator and an oscillator for each.
 * Construction goes in a fixed order: parameters, oscillators, the two lists, then loading and
 * registering. UnknownPleasuresShader reads the current values whenever it sets its uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class UnknownPleasuresSettings : public ShaderSettings {
public:
  /* j is passed to the base without std::move, as load reads it again in the body; shaderId is not
     used again and can be moved. */
  UnknownPleasuresSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "UnknownPleasures"),
        height(std::make_shared<Parameter>("Height", 1.0f, 0.0f, 3.0f)),
        lineDensity(std::make_shared<Parameter>("Line Density", 0.5f, 0.1f, 2.0f)),
        noiseIntensity(std::make_shared<Parameter>("Noise Intensity", 0.5f, 0.0f, 1.0f)),
        waveFrequency(std::make_shared<Parameter>("Wave Frequency", 1.5f, 0.1f, 3.0f)),
        timeScale(std::make_shared<Parameter>("Time Scale", 1.0f, 0.1f, 3.0f)),
        heightOscillator(std::make_shared<WaveformOscillator>(height)),
        lineDensityOscillator(std::make_shared<WaveformOscillator>(lineDensity)),
        noiseIntensityOscillator(std::make_shared<WaveformOscillator>(noiseIntensity)),
        waveFrequencyOscillator(std::make_shared<WaveformOscillator>(waveFrequency)),
        timeScaleOscillator(std::make_shared<WaveformOscillator>(timeScale)) {
    /* The lists share the members' pointers, so a value changed through a list is the one the
       shader reads through the member. */
    parameters = {height, lineDensity, noiseIntensity, waveFrequency, timeScale};
    oscillators = {heightOscillator, lineDensityOscillator, noiseIntensityOscillator, waveFrequencyOscillator, timeScaleOscillator};
    /* Follows the lists, as it has no other way to learn which parameters this class adds. */
    load(j);
    registerParameters();
  }

  /* The only one of the five whose range, like that of noiseIntensity, reaches 0; the others stop
     at 0.1. */
  std::shared_ptr<Parameter> height;
  std::shared_ptr<Parameter> lineDensity;
  std::shared_ptr<Parameter> noiseIntensity;
  std::shared_ptr<Parameter> waveFrequency;
  std::shared_ptr<Parameter> timeScale;
  /* The oscillators are declared after all the parameters they are built from, and that order has
     to be kept. */
  std::shared_ptr<WaveformOscillator> heightOscillator;
  std::shared_ptr<WaveformOscillator> lineDensityOscillator;
  std::shared_ptr<WaveformOscillator> noiseIntensityOscillator;
  std::shared_ptr<WaveformOscillator> waveFrequencyOscillator;
  std::shared_ptr<WaveformOscillator> timeScaleOscillator;
};
