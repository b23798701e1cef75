/*
 * Sets up the blend value and the swap switch. Swap is a Bool without an oscillator, so only
 * blend's is listed.
 */
#include "shaders/effects/MaskSettings.h"

MaskSettings::MaskSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      blend(std::make_shared<Parameter>("Blend", 1.0f, 0.0f, 1.0f)),
      swap(std::make_shared<Parameter>("Swap", 0.0f, 0.0f, 1.0f, ParameterType_Bool)),
      blendOscillator(std::make_shared<WaveformOscillator>(blend)) {
  listParameters({blend, swap}, {blendOscillator}, j);
}
