#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Color Mask: keys on a colour.
class ColorKeyMaskMakerSettings : public ShaderSettings {
public:
  ColorKeyMaskMakerSettings(std::string shaderId, nlohmann::json j, std::string name);

  // Listed and saved, but given no panel row.
  std::shared_ptr<Parameter> invert;
  // Draw the input where the key does not match.
  std::shared_ptr<Parameter> drawMiss;
  std::shared_ptr<Parameter> tolerance;
  std::shared_ptr<Parameter> color;
  // Draw the auxiliary picture where the key matches.
  std::shared_ptr<Parameter> drawMatch;
  std::shared_ptr<WaveformOscillator> toleranceOscillator;
};
