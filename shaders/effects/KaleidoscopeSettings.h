/*
 * Holds the values KaleidoscopeShader reads when it sends uniforms and builds its panel.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

// Folds the picture into mirrored wedges around the centre.
class KaleidoscopeSettings : public ShaderSettings {
public:
  KaleidoscopeSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::shared_ptr<Parameter> sides;
  std::shared_ptr<Parameter> shift;
  std::shared_ptr<Parameter> rotation;
  // Listed with the other oscillators, but the panel shows sides as an integer row without it.
  std::shared_ptr<WaveformOscillator> sidesOscillator;
  std::shared_ptr<WaveformOscillator> shiftOscillator;
  std::shared_ptr<WaveformOscillator> rotationOscillator;
};
