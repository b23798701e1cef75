/*
 * Holds the two edge settings and their oscillators.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Bright edges where the picture changes, black elsewhere.
class SobelSettings : public ShaderSettings {
public:
  SobelSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> tolerance;
  std::shared_ptr<Parameter> width;
  // The oscillators stay below tolerance and width, which must be built before them.
  std::shared_ptr<WaveformOscillator> toleranceOscillator;
  std::shared_ptr<WaveformOscillator> widthOscillator;
};
