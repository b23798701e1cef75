/*
 * Holds the two float controls of the smoke ring, each with an oscillator, for SmokeRingShader.
 * The constructor lists them, loads the JSON and registers them.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class SmokeRingSettings : public ShaderSettings {
public:
  SmokeRingSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        radius(std::make_shared<Parameter>("radius", 1.0f, 0.0f, 2.0f)),
        colorFactor(std::make_shared<Parameter>("colorFactor", 0.0f, -2.0f, 2.0f)),
        radiusOscillator(std::make_shared<WaveformOscillator>(radius)),
        colorFactorOscillator(std::make_shared<WaveformOscillator>(colorFactor)) {
    /* Both assignments have to stay above load(j), which sees the parameters only through the
       base. */
    parameters = {radius, colorFactor};
    oscillators = {radiusOscillator, colorFactorOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> radius;
  /* Signed, unlike radius: it runs from -2 to 2 and starts at 0 in the middle. */
  std::shared_ptr<Parameter> colorFactor;
  std::shared_ptr<WaveformOscillator> radiusOscillator;
  std::shared_ptr<WaveformOscillator> colorFactorOscillator;
};
