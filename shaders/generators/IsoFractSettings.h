/*
 * Holds four values and an oscillator for each, and marks one of them as the target of the audio.
 * The constructor builds the parameters, lists them, loads the JSON and registers them last.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "gamma" follows the audio; it is pointed at after loading, before registration.
class IsoFractSettings : public ShaderSettings {
public:
  IsoFractSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Isofractal"),
        delta(std::make_shared<Parameter>("delta", 1.0f, 0.1f, 2.0f)),
        alpha(std::make_shared<Parameter>("alpha", 1.0f, 0.0f, 5.0f)),
        beta(std::make_shared<Parameter>("beta", 2.0f, -2.0f, 2.0f)),
        gamma(std::make_shared<Parameter>("gamma", -2.0f, -2.0f, 2.0f)),
        deltaOscillator(std::make_shared<WaveformOscillator>(delta)),
        alphaOscillator(std::make_shared<WaveformOscillator>(alpha)),
        betaOscillator(std::make_shared<WaveformOscillator>(beta)),
        gammaOscillator(std::make_shared<WaveformOscillator>(gamma)) {
    // Alpha comes first here although delta is declared first; the oscillator list below follows
    // this same order.
    parameters = {alpha, beta, gamma, delta};
    oscillators = {alphaOscillator, betaOscillator, gammaOscillator, deltaOscillator};
    load(j);
    audioReactiveParameter = gamma;
    registerParameters();
  }

  // The parameters must stay declared above the oscillators: members are built in declaration
  // order, and each oscillator is given its parameter's pointer.
  std::shared_ptr<Parameter> delta;
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<Parameter> beta;
  std::shared_ptr<Parameter> gamma;
  std::shared_ptr<WaveformOscillator> deltaOscillator;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
  std::shared_ptr<WaveformOscillator> betaOscillator;
  std::shared_ptr<WaveformOscillator> gammaOscillator;
};
