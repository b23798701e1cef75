/*
 * Builds speed, smoothness and amount with an oscillator each, then fills the base's lists and
 * loads the JSON itself.
 */
#include "shaders/effects/ColorStepperSettings.h"

ColorStepperSettings::ColorStepperSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "ColorStepper"),
      speed(std::make_shared<Parameter>("Speed", 1.0f, 0.1f, 10.0f)),
      smoothness(std::make_shared<Parameter>("Smoothness", 0.5f, 0.0f, 1.0f)),
      amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 1.0f)),
      speedOscillator(std::make_shared<WaveformOscillator>(speed)),
      smoothnessOscillator(std::make_shared<WaveformOscillator>(smoothness)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  // Keep this order: both lists are filled before load runs, and registerParameters comes last,
  // once the saved values are in.
  parameters = {speed, smoothness, amount};
  oscillators = {speedOscillator, smoothnessOscillator, amountOscillator};
  load(j);
  registerParameters();
}
