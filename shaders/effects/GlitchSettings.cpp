/*
 * Builds four block-glitch parameters with their defaults and ranges, gives each an oscillator,
 * and hands both lists to listParameters together with the saved JSON.
 */
#include "shaders/effects/GlitchSettings.h"

// j goes to the base without std::move because the body still needs it for listParameters.
GlitchSettings::GlitchSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      amount(std::make_shared<Parameter>("amount", 0.5f, 0.0f, 1.0f)),
      blockSize(std::make_shared<Parameter>("Block Size", 0.5f, 0.01f, 2.0f)),
      aberration(std::make_shared<Parameter>("Aberration", 1.0f, 0.0f, 5.0f)),
      speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 5.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)),
      blockSizeOscillator(std::make_shared<WaveformOscillator>(blockSize)),
      aberrationOscillator(std::make_shared<WaveformOscillator>(aberration)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)) {
  // Amount is the one offered to audio.
  audioReactiveParameter = amount;
  listParameters({amount, blockSize, aberration, speed}, {amountOscillator, blockSizeOscillator, aberrationOscillator, speedOscillator}, j);
}
