/*
 * Builds the two ends of the hue band and the Draw Miss switch; a new node spans hues 0 to 0.5.
 */
#include "shaders/effects/ColorPassSettings.h"

ColorPassSettings::ColorPassSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      lowHue(std::make_shared<Parameter>("Low Hue", 0.0f, 0.0f, 1.0f)),
      highHue(std::make_shared<Parameter>("High Hue", 0.5f, 0.0f, 1.0f)),
      drawMiss(std::make_shared<Parameter>("Draw Miss", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      lowHueOscillator(std::make_shared<WaveformOscillator>(lowHue)),
      highHueOscillator(std::make_shared<WaveformOscillator>(highHue)) {
  // The switch has no oscillator, so the second list is one shorter than the first.
  listParameters({lowHue, highHue, drawMiss}, {lowHueOscillator, highHueOscillator}, j);
}
