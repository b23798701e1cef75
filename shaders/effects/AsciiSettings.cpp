/*
 * Builds the settings of a one-parameter effect: a size from 0 to 5, starting at 1, and the
 * oscillator constructed from it.
 */
#include "shaders/effects/AsciiSettings.h"

AsciiSettings::AsciiSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      size(std::make_shared<Parameter>("Size", 1.0f, 0.0f, 5.0f)),
      sizeOscillator(std::make_shared<WaveformOscillator>(size)) {
  audioReactiveParameter = size;
  listParameters({size}, {sizeOscillator}, j);
}
