#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Blend: layers inputs 1 to 8 over input 0 in one of the blend modes.
class BlendSettings : public ShaderSettings {
public:
  BlendSettings(std::string shaderId, nlohmann::json j);

  // An index of ConfigKeys::BlendModeNames.
  std::shared_ptr<Parameter> mode;
  // Exchanges the lower and the upper layer of every pass.
  std::shared_ptr<Parameter> flip;
  // The strength of mode 0 ("Mix").
  std::shared_ptr<Parameter> amount;
  // The strength of every other mode.
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
};
