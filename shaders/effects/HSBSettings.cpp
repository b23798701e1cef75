/*
 * Sets up the hue, saturation, brightness and amount controls, then fills the base's lists by hand
 * before loading and registering. The defaults are neutral: a hue shift of 0 and scales of 1.
 */
#include "shaders/effects/HSBSettings.h"

HSBSettings::HSBSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      hue(std::make_shared<Parameter>("Hue", 0.0f, 0.0f, 1.0f)),
      saturation(std::make_shared<Parameter>("Saturation", 1.0f, 0.0f, 2.0f)),
      brightness(std::make_shared<Parameter>("Brightness", 1.0f, 0.0f, 2.0f)),
      amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 1.0f)),
      hueOscillator(std::make_shared<WaveformOscillator>(hue)),
      saturationOscillator(std::make_shared<WaveformOscillator>(saturation)),
      brightnessOscillator(std::make_shared<WaveformOscillator>(brightness)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  parameters = {hue, saturation, brightness, amount};
  oscillators = {hueOscillator, saturationOscillator, brightnessOscillator, amountOscillator};
  // Runs after both lists are filled, so the saved values have parameters and oscillators to go
  // to.
  load(j);
  registerParameters();
  audioReactiveParameter = hue;
}
