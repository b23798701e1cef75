/*
 * Builds the one Cubify parameter and its oscillator.
 */
#include "shaders/effects/CubifySettings.h"

CubifySettings::CubifySettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      cubeSize(std::make_shared<Parameter>("Cube Size", 1.0f, 0.0f, 10.0f)),
      cubeSizeOscillator(std::make_shared<WaveformOscillator>(cubeSize)) {
  // Points at the same parameter object as cubeSize, not at a copy.
  audioReactiveParameter = cubeSize;
  listParameters({cubeSize}, {cubeSizeOscillator}, j);
}
