#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Repeats the picture in a grid, optionally mirrored, with gaps between the tiles.
class TileSettings : public ShaderSettings {
public:
  TileSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> repeat;
  std::shared_ptr<Parameter> spacing;
  std::shared_ptr<Parameter> mirror;
  std::shared_ptr<WaveformOscillator> repeatOscillator;
};
