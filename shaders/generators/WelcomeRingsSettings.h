#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "Palette" is held outside the list: shown and sent, but neither saved nor registered, so
// every node starts on palette 0.
class WelcomeRingsSettings : public ShaderSettings {
public:
  WelcomeRingsSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "WelcomeRings"),
        cycles(std::make_shared<Parameter>("Cycles", 4.0f, 1.0f, 8.0f)),
        palette(std::make_shared<Parameter>("Palette", 0.0f, 0.0f, 7.0f, ParameterType_Selector)),
        cyclesOscillator(std::make_shared<WaveformOscillator>(cycles)) {
    parameters = {cycles};
    oscillators = {cyclesOscillator};
    audioReactiveParameter = cycles;
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> cycles;
  std::shared_ptr<Parameter> palette;
  std::shared_ptr<WaveformOscillator> cyclesOscillator;
};
