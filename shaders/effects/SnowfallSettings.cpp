/*
 * Builds the count, fall speed and size of the flakes, with an oscillator on each.
 */
#include "shaders/effects/SnowfallSettings.h"

// The count runs from 1 to 100, a range that excludes an empty field. A descent speed of 0 stops
// the fall, and the size is halved when the flakes are drawn.
SnowfallSettings::SnowfallSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      flakesCount(std::make_shared<Parameter>("flakesCount", 50.0f, 1.0f, 100.0f)),
      descentSpeed(std::make_shared<Parameter>("descentSpeed", 10.0f, 0.0f, 50.0f)),
      size(std::make_shared<Parameter>("size", 0.3f, 0.0f, 1.0f)),
      flakesCountOscillator(std::make_shared<WaveformOscillator>(flakesCount)),
      descentSpeedOscillator(std::make_shared<WaveformOscillator>(descentSpeed)),
      sizeOscillator(std::make_shared<WaveformOscillator>(size)) {
  listParameters({flakesCount, descentSpeed, size}, {flakesCountOscillator, descentSpeedOscillator, sizeOscillator}, j);
}
