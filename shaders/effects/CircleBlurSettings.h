/*
 * Holds the eight parameters of the ring blur and one oscillator for each, shared with the lists
 * the constructor passes on.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// A ring-shaped blur of the bright parts, its colour channels spread apart.
class CircleBlurSettings : public ShaderSettings {
public:
  CircleBlurSettings(std::string shaderId, nlohmann::json j);

  std::shared_ptr<Parameter> shaderValue;
  std::shared_ptr<Parameter> blurRadius;
  std::shared_ptr<Parameter> channelSeparation;
  std::shared_ptr<Parameter> threshold;
  std::shared_ptr<Parameter> rotation;
  std::shared_ptr<Parameter> spiral;
  std::shared_ptr<Parameter> hueShift;
  std::shared_ptr<Parameter> chromaticStrength;
  // Members are initialised in the order they are declared, so the oscillators have to stay below
  // the parameters; moved above them, they would be constructed from pointers that are not yet
  // set.
  std::shared_ptr<WaveformOscillator> shaderValueOscillator;
  std::shared_ptr<WaveformOscillator> blurRadiusOscillator;
  std::shared_ptr<WaveformOscillator> channelSeparationOscillator;
  std::shared_ptr<WaveformOscillator> thresholdOscillator;
  std::shared_ptr<WaveformOscillator> rotationOscillator;
  std::shared_ptr<WaveformOscillator> spiralOscillator;
  std::shared_ptr<WaveformOscillator> hueShiftOscillator;
  std::shared_ptr<WaveformOscillator> chromaticStrengthOscillator;
};
