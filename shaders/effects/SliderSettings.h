/*
 * Holds the scroll speed and the direction switch.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Scrolls the picture round, sideways or upwards.
class SliderSettings : public ShaderSettings {
public:
  SliderSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> vertical;
  // Must stay below speed, which it is built from: members are initialised in declaration order.
  std::shared_ptr<WaveformOscillator> speedOscillator;
};
