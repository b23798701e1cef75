/*
 * Builds the scale, the two shifts, a switch for each picture to draw and the blend mode, then
 * lists them all with the JSON. The left and right pictures start at 1 and the original at 0, with
 * an x shift of 0.4 and no y shift. Only the scale and the shifts have oscillators.
 */
#include "shaders/effects/TripleSettings.h"

TripleSettings::TripleSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      scale(std::make_shared<Parameter>("scale", 1.0f, 0.0f, 5.0f)),
      xShift(std::make_shared<Parameter>("xShift", 0.4f, -2.0f, 2.0f)),
      yShift(std::make_shared<Parameter>("yShift", 0.0f, -2.0f, 2.0f)),
      drawOriginal(std::make_shared<Parameter>("drawOriginal", 0.0f, ParameterType_Bool)),
      drawLeft(std::make_shared<Parameter>("drawLeft", 1.0f, ParameterType_Bool)),
      drawRight(std::make_shared<Parameter>("drawRight", 1.0f, ParameterType_Bool)),
      drawCenter(std::make_shared<Parameter>("drawCenter", ParameterType_Bool)),
      blendMode(std::make_shared<Parameter>("Blend Mode", 1.0f, 0.0f, 13.0f)),
      scaleOscillator(std::make_shared<WaveformOscillator>(scale)),
      xShiftOscillator(std::make_shared<WaveformOscillator>(xShift)),
      yShiftOscillator(std::make_shared<WaveformOscillator>(yShift)) {
  listParameters({scale, xShift, yShift, drawOriginal, drawLeft, drawRight, drawCenter, blendMode},
                 {scaleOscillator, xShiftOscillator, yShiftOscillator}, j);
}
