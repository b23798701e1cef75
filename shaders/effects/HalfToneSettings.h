#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Printed half-tone dots, larger where the picture is darker.
class HalfToneSettings : public ShaderSettings {
public:
  HalfToneSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> radius;
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> radiusOscillator;
};
