/*
 * Holds two float controls in 0..1, both starting at 0.5 and each with an oscillator, for
 * PlasmorShader.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class PlasmorSettings : public ShaderSettings {
public:
  /* Takes no name argument, as the base is given the fixed "Plasmor". beta and gamma must stay
     declared before the oscillators built from them. */
  PlasmorSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Plasmor"),
        beta(std::make_shared<Parameter>("Beta", 0.5f, 0.0f, 1.0f)),
        gamma(std::make_shared<Parameter>("Gamma", 0.5f, 0.0f, 1.0f)),
        betaOscillator(std::make_shared<WaveformOscillator>(beta)),
        gammaOscillator(std::make_shared<WaveformOscillator>(gamma)) {
    listParameters({beta, gamma}, {betaOscillator, gammaOscillator}, j);
  }

  std::shared_ptr<Parameter> beta;
  std::shared_ptr<Parameter> gamma;
  std::shared_ptr<WaveformOscillator> betaOscillator;
  std::shared_ptr<WaveformOscillator> gammaOscillator;
};
