/*
 * Builds the colour, its mix and alpha, and the switch for transparent pixels; mix and alpha get
 * oscillators.
 */
#include "shaders/effects/SolidColorSettings.h"

SolidColorSettings::SolidColorSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      color(std::make_shared<Parameter>("Color", 1.0f, -1.0f, 2.0f)),
      mix(std::make_shared<Parameter>("Mix", 0.5f, 0.0f, 1.0f)),
      alpha(std::make_shared<Parameter>("Alpha", 1.0f, 0.0f, 1.0f)),
      colorTransparentPixels(std::make_shared<Parameter>("Color Transparent Pixels", 1.0f, 0.0f, 1.0f)),
      mixOscillator(std::make_shared<WaveformOscillator>(mix)),
      alphaOscillator(std::make_shared<WaveformOscillator>(alpha)) {
  parameters = {color, mix, alpha, colorTransparentPixels};
  // Alpha comes before mix here but after it in parameters, so the two lists cannot be matched by
  // index.
  oscillators = {alphaOscillator, mixOscillator};
  load(j);
  registerParameters();
}
