/*
 * Holds the moving line's speed, width, angle and position, with one oscillator for each.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Sliding Frame: divides input 0 from input 1 along a moving line.
class SlidingFrameSettings : public ShaderSettings {
public:
  SlidingFrameSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> lineWidth;
  std::shared_ptr<Parameter> angle;
  // In pixels.
  std::shared_ptr<Parameter> position;
  // The oscillators stay below the parameters, since members are built in declaration order and
  // these take the parameters.
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> lineWidthOscillator;
  std::shared_ptr<WaveformOscillator> angleOscillator;
  std::shared_ptr<WaveformOscillator> positionOscillator;
};
