/*
 * Builds four parameters, each with its own oscillator, and hands them all on with j in one call.
 */
#include "shaders/effects/RetroPCSettings.h"

// The ranges of gamma and pixelSize leave out zero, starting at 0.1 and 1, while shaderValue and
// ditherAmount run from 0 to 1.
RetroPCSettings::RetroPCSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "RetroPC"),
      shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
      gamma(std::make_shared<Parameter>("gamma", 1.0f, 0.1f, 3.0f)),
      pixelSize(std::make_shared<Parameter>("pixelSize", 4.0f, 1.0f, 16.0f)),
      ditherAmount(std::make_shared<Parameter>("ditherAmount", 1.0f, 0.0f, 1.0f)),
      shaderValueOscillator(std::make_shared<WaveformOscillator>(shaderValue)),
      gammaOscillator(std::make_shared<WaveformOscillator>(gamma)),
      pixelSizeOscillator(std::make_shared<WaveformOscillator>(pixelSize)),
      ditherAmountOscillator(std::make_shared<WaveformOscillator>(ditherAmount)) {
  listParameters({shaderValue, gamma, pixelSize, ditherAmount}, {shaderValueOscillator, gammaOscillator, pixelSizeOscillator, ditherAmountOscillator}, j);
}
