/*
 * Holds the disco audio generator's values: four floats with oscillators, and a tint that is a
 * pure colour parameter without one. The constructor builds parameters, then oscillators, then the
 * lists, and loads and registers last. DiscoAudioShader sends the values and adds the spectrum,
 * which is not stored here.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class DiscoAudioSettings : public ShaderSettings {
public:
  DiscoAudioSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "DiscoAudio"),
        audioScale(std::make_shared<Parameter>("Audio Scale", 1.0f, 0.0f, 5.0f)),
        complexity(std::make_shared<Parameter>("Complexity", 4.0f, 1.0f, 10.0f)),
        paletteSeed(std::make_shared<Parameter>("Palette Seed", 0.0f, 0.0f, 100.0f)),
        glowTint(std::make_shared<Parameter>("Glow Tint", ParameterType_Color)),
        saturation(std::make_shared<Parameter>("Saturation", 1.0f, 0.0f, 2.0f)),
        audioScaleOscillator(std::make_shared<WaveformOscillator>(audioScale)),
        complexityOscillator(std::make_shared<WaveformOscillator>(complexity)),
        paletteSeedOscillator(std::make_shared<WaveformOscillator>(paletteSeed)),
        saturationOscillator(std::make_shared<WaveformOscillator>(saturation)) {
    parameters = {audioScale, complexity, paletteSeed, glowTint, saturation};
    // One entry fewer than the parameters, since glowTint has no oscillator.
    oscillators = {audioScaleOscillator, complexityOscillator, paletteSeedOscillator, saturationOscillator};
    load(j);
    // Comes last, so that registration finds the lists filled and the saved values loaded.
    registerParameters();
  }

  std::shared_ptr<Parameter> audioScale;
  // A float; the program gets its int copy.
  std::shared_ptr<Parameter> complexity;
  std::shared_ptr<Parameter> paletteSeed;
  // Keeps the Parameter's default colour, opaque black.
  std::shared_ptr<Parameter> glowTint;
  std::shared_ptr<Parameter> saturation;
  // Depends on audioScale being declared above it, as members initialise in declaration order.
  std::shared_ptr<WaveformOscillator> audioScaleOscillator;
  std::shared_ptr<WaveformOscillator> complexityOscillator;
  std::shared_ptr<WaveformOscillator> paletteSeedOscillator;
  std::shared_ptr<WaveformOscillator> saturationOscillator;
};
