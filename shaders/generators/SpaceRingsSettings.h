/*
 * Holds the three controls of the orbiting rings, each with an oscillator, for SpaceRingsShader,
 * which sends some as they are and derives rotations from others.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class SpaceRingsSettings : public ShaderSettings {
public:
  SpaceRingsSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "SpaceRings"),
        particleSize(std::make_shared<Parameter>("Particle Size", 0.03f, 0.01f, 0.1f)),
        ringCount(std::make_shared<Parameter>("Ring Count", 5.0f, 1.0f, 10.0f, ParameterType_Selector)),
        colorVariation(std::make_shared<Parameter>("Color Variation", 0.5f, 0.0f, 1.0f)),
        particleSizeOscillator(std::make_shared<WaveformOscillator>(particleSize)),
        ringCountOscillator(std::make_shared<WaveformOscillator>(ringCount)),
        colorVariationOscillator(std::make_shared<WaveformOscillator>(colorVariation)) {
    parameters = {particleSize, ringCount, colorVariation};
    // ringCountOscillator is listed like the others, although the panel row for the count isn't
    // given it.
    oscillators = {particleSizeOscillator, ringCountOscillator, colorVariationOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> particleSize;
  // An int row, but the program gets the float value, so an oscillator sweeps it smoothly.
  std::shared_ptr<Parameter> ringCount;
  // Sets the turn of the colour phase from step to step, as a tenth of its value in full turns:
  // 0.5 gives a twentieth of a turn, about 0.314 radians, and 0 leaves the phase unchanged.
  std::shared_ptr<Parameter> colorVariation;
  std::shared_ptr<WaveformOscillator> particleSizeOscillator;
  std::shared_ptr<WaveformOscillator> ringCountOscillator;
  std::shared_ptr<WaveformOscillator> colorVariationOscillator;
};
