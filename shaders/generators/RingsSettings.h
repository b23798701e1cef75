#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// "Color" is held outside the list: shown and sent, but neither saved nor registered, so every
// new node starts yellow.
class RingsSettings : public ShaderSettings {
public:
  RingsSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        ringSize(std::make_shared<Parameter>("Ring Size", 5.0f, 0.1f, 10.0f)),
        color(std::make_shared<Parameter>("Color", ParameterType_Color)),
        ringCount(std::make_shared<Parameter>("Ring Count", 10, 1, 100, ParameterType_Selector)),
        ringSizeOscillator(std::make_shared<WaveformOscillator>(ringSize)) {
    color->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1, 1, 0, 1});
    parameters = {ringSize, ringCount};
    oscillators = {ringSizeOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> ringSize;
  std::shared_ptr<Parameter> color;
  std::shared_ptr<Parameter> ringCount;
  std::shared_ptr<WaveformOscillator> ringSizeOscillator;
};
