/*
 * Holds the six float controls of the plasma generator, each paired with an oscillator built on
 * the same Parameter object. The constructor creates them, then hands both lists and the JSON to
 * the base in one call. PlasmaShader later reads the current numbers through each Parameter's
 * value.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class PlasmaSettings : public ShaderSettings {
public:
  // Members initialise in declaration order, so the parameters must stay declared above the
  // oscillators: each oscillator is built from a shared_ptr that has to exist by then. j goes to
  // the base without std::move because the body reads it again.
  PlasmaSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 5.0f)),
        color(std::make_shared<Parameter>("Color", 1.0f, 0.0f, 1.0f)),
        alpha(std::make_shared<Parameter>("Alpha", 0.5f, 0.0f, 1.0f)),
        gamma(std::make_shared<Parameter>("Gamma", 1.0f, 0.0f, 3.0f)),
        beta(std::make_shared<Parameter>("Beta", 1.0f, 0.0f, 3.0f)),
        delta(std::make_shared<Parameter>("Delta", 1.0f, 0.0f, 3.0f)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        colorOscillator(std::make_shared<WaveformOscillator>(color)),
        alphaOscillator(std::make_shared<WaveformOscillator>(alpha)),
        gammaOscillator(std::make_shared<WaveformOscillator>(gamma)),
        betaOscillator(std::make_shared<WaveformOscillator>(beta)),
        deltaOscillator(std::make_shared<WaveformOscillator>(delta)) {
    // Both lists run in the same order, speed with speedOscillator and so on; a new control needs
    // an entry in each.
    listParameters({speed, color, alpha, gamma, beta, delta},
                   {speedOscillator, colorOscillator, alphaOscillator, gammaOscillator, betaOscillator, deltaOscillator},
                   j);
  }

  std::shared_ptr<Parameter> speed;
  // A float: how far the palette is shifted.
  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<Parameter> gamma;
  std::shared_ptr<Parameter> beta;
  std::shared_ptr<Parameter> delta;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> colorOscillator;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
  std::shared_ptr<WaveformOscillator> gammaOscillator;
  std::shared_ptr<WaveformOscillator> betaOscillator;
  std::shared_ptr<WaveformOscillator> deltaOscillator;
};
