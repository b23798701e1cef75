#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "Color" is a float whose colour, not its value, is edited and sent.
class CurlySquaresSettings : public ShaderSettings {
public:
  CurlySquaresSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        color(std::make_shared<Parameter>("Color", 1.0f, -1.0f, 2.0f)),
        size(std::make_shared<Parameter>("Size", 1.0f, 0.0f, 2.0f)),
        delta(std::make_shared<Parameter>("Delta", 1.0f, 0.0f, 2.0f)),
        beta(std::make_shared<Parameter>("Beta", 1.0f, 0.0f, 2.0f)),
        gamma(std::make_shared<Parameter>("Gamma", 4.0f, 0.0f, 20.0f)),
        sizeOscillator(std::make_shared<WaveformOscillator>(size)) {
    parameters = {color, size, delta, beta, gamma};
    // The panel offers the "Size" oscillator, so it is listed: registered, run and saved.
    oscillators = {sizeOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> size;
  std::shared_ptr<Parameter> delta;
  std::shared_ptr<Parameter> beta;
  std::shared_ptr<Parameter> gamma;
  std::shared_ptr<WaveformOscillator> sizeOscillator;
};
