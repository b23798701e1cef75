/*
 * Sets up intensity, flow speed and turbulence with an oscillator each, and passes them to
 * listParameters with the JSON. The range of flow speed starts at 0.1, while those of the other
 * two start at 0.
 */
#include "shaders/effects/LiquidSettings.h"

LiquidSettings::LiquidSettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      intensity(std::make_shared<Parameter>("Intensity", 0.2f, 0.0f, 1.0f)),
      flowSpeed(std::make_shared<Parameter>("Flow Speed", 0.8f, 0.1f, 2.0f)),
      turbulence(std::make_shared<Parameter>("Turbulence", 1.0f, 0.0f, 3.0f)),
      intensityOscillator(std::make_shared<WaveformOscillator>(intensity)),
      flowSpeedOscillator(std::make_shared<WaveformOscillator>(flowSpeed)),
      turbulenceOscillator(std::make_shared<WaveformOscillator>(turbulence)) {
  listParameters({intensity, flowSpeed, turbulence}, {intensityOscillator, flowSpeedOscillator, turbulenceOscillator},
                 j);
}
