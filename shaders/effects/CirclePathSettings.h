#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// One copy of the input travelling around a circle about the canvas centre.
class CirclePathSettings : public ShaderSettings {
public:
  CirclePathSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> radius;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<Parameter> speed;
  std::shared_ptr<WaveformOscillator> radiusOscillator;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
  std::shared_ptr<WaveformOscillator> speedOscillator;
};
