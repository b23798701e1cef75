/*
 * Builds two channel selectors and a blend amount; only blend has an oscillator.
 */
#include "shaders/effects/ColorSwapSettings.h"

// A new node picks channel 0 on both sides and blends at 0.5.
ColorSwapSettings::ColorSwapSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      mainRGB(std::make_shared<Parameter>("Main RGB", 0.0f, 0.0f, 2.0f, ParameterType_Selector)),
      auxRGB(std::make_shared<Parameter>("Aux RGB", 0.0f, 0.0f, 2.0f, ParameterType_Selector)),
      blend(std::make_shared<Parameter>("Blend", 0.5f, 0.0f, 1.0f)),
      blendOscillator(std::make_shared<WaveformOscillator>(blend)) {
  listParameters({mainRGB, auxRGB, blend}, {blendOscillator}, j);
}
