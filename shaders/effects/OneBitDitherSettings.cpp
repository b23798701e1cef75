/*
 * Builds a scale with an oscillator and two colours without one.
 */
#include "shaders/effects/OneBitDitherSettings.h"

OneBitDitherSettings::OneBitDitherSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "OneBitDither"),
      scale(std::make_shared<Parameter>("Scale", 1.0f, 0.0f, 5.0f)),
      lightColor(std::make_shared<Parameter>("Light Color", 1.0f, -1.0f, 2.0f, ParameterType_Color)),
      darkColor(std::make_shared<Parameter>("Dark Color", 1.0f, -1.0f, 2.0f, ParameterType_Color)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)) {
  *lightColor->color = {0.5f, 0.8f, 0.65f, 1.0f};
  *darkColor->color = {0.2f, 0.3f, 0.4f, 1.0f};
  // Of the three parameters, scale is the one set for audio.
  audioReactiveParameter = scale;
  // The starting colours are already in place when j is handed on here.
  listParameters({scale, lightColor, darkColor}, {scaleOscillator}, j);
}
