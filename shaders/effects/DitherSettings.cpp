/*
 * Builds the shape parameter, 0 to 1, with its oscillator, under a name given by the caller.
 */
#include "shaders/effects/DitherSettings.h"

DitherSettings::DitherSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      shape(std::make_shared<Parameter>("shape", 0.0f, 0.0f, 1.0f)),
      shapeOscillator(std::make_shared<WaveformOscillator>(shape)) {
  listParameters({shape}, {shapeOscillator}, j);
}
