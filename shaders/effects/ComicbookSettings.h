#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Flat inked colours with outlines and dot shading.
class ComicbookSettings : public ShaderSettings {
public:
  ComicbookSettings(std::string shaderId, nlohmann::json j);
};
