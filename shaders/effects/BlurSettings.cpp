/*
 * Builds the single amount of the blur, from 0 to 10, and fills the parameter and oscillator lists
 * before loading and registering.
 */
#include "shaders/effects/BlurSettings.h"

BlurSettings::BlurSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      amount(std::make_shared<Parameter>("Amount", 0.01f, 0.0f, 10.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)) {
  parameters = {amount};
  oscillators = {amountOscillator};
  audioReactiveParameter = amount;
  load(j);
  registerParameters();
}
