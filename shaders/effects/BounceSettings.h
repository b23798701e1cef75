#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// One shrunk copy of the input moving in a straight line, reflected at the canvas edges.
class BounceSettings : public ShaderSettings {
public:
  BounceSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
};
