/*
 * Builds the blur's amount and brightness, each with an oscillator.
 */
#include "shaders/effects/DoubleBlurSettings.h"

DoubleBlurSettings::DoubleBlurSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "DoubleBlur"),
      amount(std::make_shared<Parameter>("Amount", 5.0f, 0.0f, 100.0f)),
      brightness(std::make_shared<Parameter>("Brightness", 1.0f, 0.0f, 2.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)),
      brightnessOscillator(std::make_shared<WaveformOscillator>(brightness)) {
  // Both lists are filled before load runs, and registerParameters follows once the saved values
  // are in.
  parameters = {amount, brightness};
  oscillators = {amountOscillator, brightnessOscillator};
  load(j);
  registerParameters();
}
