#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A stroke of "Color" around the opaque parts of the picture, "Weight" pixels wide.
class OutlineSettings : public ShaderSettings {
public:
  OutlineSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> weight;
  std::shared_ptr<Parameter> fineness;
  std::shared_ptr<Parameter> color;
  std::shared_ptr<WaveformOscillator> weightOscillator;
  std::shared_ptr<WaveformOscillator> finenessOscillator;
};
