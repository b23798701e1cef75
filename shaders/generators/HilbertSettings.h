/*
 * Holds a single value between -1 and 2 with its oscillator, under a name chosen by the caller.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class HilbertSettings : public ShaderSettings {
public:
  HilbertSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        shaderValue(std::make_shared<Parameter>("shaderValue", 1.0f, -1.0f, 2.0f)),
        shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)) {
    parameters = {shaderValue};
    oscillators = {shaderValueOscillator};
    /* Both lists are filled before this call and the next, since neither receives them as an
       argument. */
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
};
