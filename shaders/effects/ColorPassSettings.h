#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Keeps the colours whose hue lies in a band; the rest turns grey or clear.
class ColorPassSettings : public ShaderSettings {
public:
  ColorPassSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> lowHue;
  std::shared_ptr<Parameter> highHue;
  std::shared_ptr<Parameter> drawMiss;
  std::shared_ptr<WaveformOscillator> lowHueOscillator;
  std::shared_ptr<WaveformOscillator> highHueOscillator;
};
