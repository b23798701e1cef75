/*
 * Builds two parameters, both starting at 0.5 in a range of 0 to 1, each with an oscillator.
 */
#include "shaders/effects/PixelPlaySettings.h"

PixelPlaySettings::PixelPlaySettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "PixelPlay"),
      displaceFactor(std::make_shared<Parameter>("Displace Factor", 0.5f, 0.0f, 1.0f)),
      amount(std::make_shared<Parameter>("Amount", 0.5f, 0.0f, 1.0f)),
      displaceFactorOscillator(std::make_shared<WaveformOscillator>(displaceFactor)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  // Of the two, amount is the one set for audio.
  audioReactiveParameter = amount;
  listParameters({displaceFactor, amount}, {displaceFactorOscillator, amountOscillator}, j);
}
