/*
 * Holds a speed and three wave values, each starting at 1 and each with its own oscillator. The
 * constructor lists them, loads the JSON and then registers them.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class PerplexionSettings : public ShaderSettings {
public:
  PerplexionSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Perplexion"),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 10.0f)),
        alpha(std::make_shared<Parameter>("Alpha", 1.0f, 0.0f, 5.0f)),
        beta(std::make_shared<Parameter>("Beta", 1.0f, 0.0f, 5.0f)),
        gamma(std::make_shared<Parameter>("Gamma", 1.0f, 0.0f, 5.0f)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        alphaOscillator(std::make_shared<WaveformOscillator>(alpha)),
        betaOscillator(std::make_shared<WaveformOscillator>(beta)),
        gammaOscillator(std::make_shared<WaveformOscillator>(gamma)) {
    /* Both lists are filled before load and registerParameters, which take no list of their own,
       and both keep the same order. */
    parameters = {speed, alpha, beta, gamma};
    oscillators = {speedOscillator, alphaOscillator, betaOscillator, gammaOscillator};
    load(j);
    registerParameters();
  }

  /* Its range reaches 10, twice that of the other three. All four are declared before the
     oscillators that are constructed from them. */
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<Parameter> beta;
  std::shared_ptr<Parameter> gamma;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
  std::shared_ptr<WaveformOscillator> betaOscillator;
  std::shared_ptr<WaveformOscillator> gammaOscillator;
};
