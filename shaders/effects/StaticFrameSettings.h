#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Static Frame: divides input 0 from input 1 along a line.
class StaticFrameSettings : public ShaderSettings {
public:
  StaticFrameSettings(std::string shaderId, nlohmann::json j, std::string name);

  // A share of the picture.
  std::shared_ptr<Parameter> position;
  std::shared_ptr<Parameter> lineWidth;
  std::shared_ptr<Parameter> angle;
  std::shared_ptr<WaveformOscillator> positionOscillator;
  std::shared_ptr<WaveformOscillator> lineWidthOscillator;
  std::shared_ptr<WaveformOscillator> angleOscillator;
};
