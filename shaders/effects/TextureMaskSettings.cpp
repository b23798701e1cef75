/*
 * Builds the texture index, starting at 0 with room up to 1000, and a blend of 1 within 0 to 1
 * that alone has an oscillator.
 */
#include "shaders/effects/TextureMaskSettings.h"

TextureMaskSettings::TextureMaskSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      texture(std::make_shared<Parameter>("texture", 0.0f, 0.0f, 1000.0f)),
      blend(std::make_shared<Parameter>("blend", 1.0f, 0.0f, 1.0f)),
      blendOscillator(std::make_shared<WaveformOscillator>(blend)) {
  listParameters({texture, blend}, {blendOscillator}, j);
}
