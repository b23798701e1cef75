/*
 * Sets up a brightness band, 0.5 to 1 by default, and two switches. The base gets empty JSON, and
 * the saved JSON reaches only listParameters.
 */
#include "shaders/effects/LumaMaskMakerSettings.h"

LumaMaskMakerSettings::LumaMaskMakerSettings(std::string shaderId, nlohmann::json j, std::string)
    : ShaderSettings(std::move(shaderId), nlohmann::json(), "LumaMaskMaker"),
      upper(std::make_shared<Parameter>("Upper", 1.0f, 0.0f, 1.0f)),
      lower(std::make_shared<Parameter>("Lower", 0.5f, 0.0f, 1.0f)),
      invert(std::make_shared<Parameter>("Invert", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      drawInput(std::make_shared<Parameter>("Draw Input", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      upperOscillator(std::make_shared<WaveformOscillator>(upper)),
      lowerOscillator(std::make_shared<WaveformOscillator>(lower)) {
  // Must come before j is handed over below, or it would overwrite a saved choice.
  drawInput->setBoolValue(true);
  listParameters({upper, lower, invert, drawInput}, {upperOscillator, lowerOscillator}, j);
}
