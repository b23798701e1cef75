/*
 * Creates the digital glitch's parameters and registers them except shaderValue; only amount and
 * threshold get oscillators.
 */
#include "shaders/effects/GlitchDigitalSettings.h"

GlitchDigitalSettings::GlitchDigitalSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "GlitchDigital"),
      shaderValue(std::make_shared<Parameter>("shaderValue", 0.5f, 0.0f, 1.0f)),
      texture(std::make_shared<Parameter>("texture", 0.0f, 0.0f, 1000.0f)),
      amount(std::make_shared<Parameter>("amount", 0.5f, 0.0f, 1.0f)),
      threshold(std::make_shared<Parameter>("threshold", 0.5f, 0.0f, 1.0f)),
      amountOscillator(std::make_shared<WaveformOscillator>(amount)),
      thresholdOscillator(std::make_shared<WaveformOscillator>(threshold)) {
  // The key repeats the Parameter's own name, lower case here but "Texture" in GameboySettings; if
  // the two differed, a saved choice would go unnoticed.
  textureSaved = holdsParameter(j, "texture");
  listParameters({texture, amount, threshold}, {amountOscillator, thresholdOscillator}, j);
}
