#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// An old television set: curved glass, scan lines, flicker and a rolling band.
class OldTVSettings : public ShaderSettings {
public:
  OldTVSettings(std::string shaderId, nlohmann::json j);

};
