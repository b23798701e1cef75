#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A web of bright threads spun over the picture.
class WebSettings : public ShaderSettings {
public:
  WebSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<WaveformOscillator> amountOscillator;
};
