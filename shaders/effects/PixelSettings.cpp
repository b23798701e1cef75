/*
 * Builds a size from 1 to 200 under a name the caller chooses.
 */
#include "shaders/effects/PixelSettings.h"

PixelSettings::PixelSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      size(std::make_shared<Parameter>("Size", 24.1f, 1.0f, 200.0f)),
      sizeOscillator(std::make_shared<WaveformOscillator>(size)) {
  // Both lists are filled before load and registerParameters run.
  parameters = {size};
  oscillators = {sizeOscillator};
  audioReactiveParameter = size;
  load(j);
  registerParameters();
}
