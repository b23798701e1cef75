/*
 * Holds the four settings of the Tissue generator and restores them from JSON. Three are sliders
 * with an oscillator; the fourth, a whole number of cycles, has none. TissueShader reads them all
 * when it sets its uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class TissueSettings : public ShaderSettings {
public:
  /* The id and name are moved on to the base, but j is not: the body still needs it for load. */
  TissueSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        modulationSpeed(std::make_shared<Parameter>("Modulation Speed", 1.0f, 0.0f, 10.0f)),
        distortionAmount(std::make_shared<Parameter>("Distortion Amount", 1.0f, 0.8f, 2.0f)),
        waveIntensity(std::make_shared<Parameter>("Wave Intensity", 1.0f, -3.14f, 3.14f)),
        cycles(std::make_shared<Parameter>("Cycles", 30, 1, 100, ParameterType_Selector)),
        modulationSpeedOscillator(std::make_shared<WaveformOscillator>(modulationSpeed)),
        distortionAmountOscillator(std::make_shared<WaveformOscillator>(distortionAmount)),
        waveIntensityOscillator(std::make_shared<WaveformOscillator>(waveIntensity)) {
    parameters = {modulationSpeed, distortionAmount, waveIntensity, cycles};
    /* One entry fewer than the parameters, since cycles has no oscillator; the two lists cannot be
       paired by index to the end. */
    oscillators = {modulationSpeedOscillator, distortionAmountOscillator, waveIntensityOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> modulationSpeed;
  std::shared_ptr<Parameter> distortionAmount;
  std::shared_ptr<Parameter> waveIntensity;
  /* A selector from 1 to 100, read through intValue rather than value. */
  std::shared_ptr<Parameter> cycles;
  std::shared_ptr<WaveformOscillator> modulationSpeedOscillator;
  std::shared_ptr<WaveformOscillator> distortionAmountOscillator;
  std::shared_ptr<WaveformOscillator> waveIntensityOscillator;
};
