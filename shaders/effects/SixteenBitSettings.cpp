/*
 * Sets up one block-count parameter, 150 by default within 100 to 400, with its oscillator, and
 * marks it as the audio-reactive one.
 */
#include "shaders/effects/SixteenBitSettings.h"

SixteenBitSettings::SixteenBitSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      pixelFactor(std::make_shared<Parameter>("Pixel Factor", 150.0f, 100.0f, 400.0f)),
      pixelFactorOscillator(std::make_shared<WaveformOscillator>(pixelFactor)) {
  // Both lists are filled before load and registerParameters, which are not handed them.
  parameters = {pixelFactor};
  oscillators = {pixelFactorOscillator};
  audioReactiveParameter = pixelFactor;
  load(j);
  registerParameters();
}
