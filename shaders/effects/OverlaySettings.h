#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Overlay: lays one input over the other.
class OverlaySettings : public ShaderSettings {
public:
  OverlaySettings(std::string shaderId, nlohmann::json j);

  // Input 0 on top instead of input 1.
  std::shared_ptr<Parameter> flip;
  // Opacity of the top image.
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
};
