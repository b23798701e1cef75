#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Turns, scales and mirrors the whole input about a pivot.
class RotateSettings : public ShaderSettings {
public:
  RotateSettings(std::string shaderId, nlohmann::json j);

  // Degrees, clockwise on screen.
  std::shared_ptr<Parameter> rotate;
  // A speed from 0 to 2: above 0 the picture keeps turning, AutoRotateDegreesPerSecond times
  // the speed, on top of "Rotate".
  std::shared_ptr<Parameter> autoRotate;
  // Pivot at the canvas centre; otherwise at the frame's centre with the frame at the canvas origin.
  std::shared_ptr<Parameter> center;
  std::shared_ptr<Parameter> scale;
  std::shared_ptr<Parameter> verticalFlip;
  std::shared_ptr<Parameter> horizontalFlip;
  std::shared_ptr<WaveformOscillator> rotateOscillator;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
  std::shared_ptr<WaveformOscillator> autoRotateOscillator;

  static constexpr float AutoRotateDegreesPerSecond = 50.0f;
};
