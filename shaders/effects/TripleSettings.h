/*
 * Holds the values of the three-copy effect as shared Parameters, each shared with its oscillator
 * where it has one.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Three copies of the picture side by side, blended together.
class TripleSettings : public ShaderSettings {
public:
  TripleSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> scale;
  std::shared_ptr<Parameter> xShift;
  std::shared_ptr<Parameter> yShift;
  std::shared_ptr<Parameter> drawOriginal;
  std::shared_ptr<Parameter> drawLeft;
  std::shared_ptr<Parameter> drawRight;
  std::shared_ptr<Parameter> drawCenter;
  std::shared_ptr<Parameter> blendMode;
  // The oscillators stay below the parameters: members are initialised in declaration order, and
  // each oscillator is built from its parameter.
  std::shared_ptr<WaveformOscillator> scaleOscillator;
  std::shared_ptr<WaveformOscillator> xShiftOscillator;
  std::shared_ptr<WaveformOscillator> yShiftOscillator;
};
