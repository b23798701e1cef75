/*
 * Holds three float controls, each with its own oscillator, for PlasmaTwoShader to read every time
 * it sets its uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class PlasmaTwoSettings : public ShaderSettings {
public:
  /* The oscillators are built from the parameter members, not from arguments, so the parameters
     have to stay declared first. j is still needed in the body and so isn't moved into the base. */
  PlasmaTwoSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        alpha(std::make_shared<Parameter>("Alpha", 1.0f, 0.0f, 1.0f)),
        gamma(std::make_shared<Parameter>("Gamma", 1.0f, 0.0f, 5.0f)),
        delta(std::make_shared<Parameter>("Delta", 1.0f, 0.0f, 5.0f)),
        alphaOscillator(std::make_shared<WaveformOscillator>(alpha)),
        gammaOscillator(std::make_shared<WaveformOscillator>(gamma)),
        deltaOscillator(std::make_shared<WaveformOscillator>(delta)) {
    /* A control left out of these lists would still reach the program, but the base would not be
       told of it. */
    listParameters({alpha, gamma, delta}, {alphaOscillator, gammaOscillator, deltaOscillator}, j);
  }

  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<Parameter> gamma;
  std::shared_ptr<Parameter> delta;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
  std::shared_ptr<WaveformOscillator> gammaOscillator;
  std::shared_ptr<WaveformOscillator> deltaOscillator;
};
