#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Stage: input 1 as a moved, scaled, turned and faded inset over input 0.
class StageSettings : public ShaderSettings {
public:
  StageSettings(std::string shaderId, nlohmann::json j);

  // The inset centre, as shares of the canvas.
  std::shared_ptr<Parameter> x;
  std::shared_ptr<Parameter> y;
  std::shared_ptr<Parameter> scale;
  // Radians, clockwise on screen.
  std::shared_ptr<Parameter> rotation;
  std::shared_ptr<Parameter> alpha;
  std::shared_ptr<WaveformOscillator> xOscillator;
  std::shared_ptr<WaveformOscillator> yOscillator;
  std::shared_ptr<WaveformOscillator> scaleOscillator;
  std::shared_ptr<WaveformOscillator> rotationOscillator;
  std::shared_ptr<WaveformOscillator> alphaOscillator;
};
