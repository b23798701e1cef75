/*
 * Holds the five sliders of the TwistedTrip generator, each with its own oscillator. The
 * constructor builds the parameters, then the oscillators on top of them, then lists both and
 * loads the saved values. TwistedTripShader reads the results as uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class TwistedTripSettings : public ShaderSettings {
public:
  TwistedTripSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "TwistedTrip"),
        speed(std::make_shared<Parameter>("Speed", 1.0f, 0.0f, 10.0f)),
        patternDensity(std::make_shared<Parameter>("Pattern Density", 1.0f, 0.1f, 2.0f)),
        twistAmount(std::make_shared<Parameter>("Twist Amount", 0.75f, 0.0f, 2.0f)),
        colorShift(std::make_shared<Parameter>("Color Shift", 0.0f, -1.0f, 1.0f)),
        patternScale(std::make_shared<Parameter>("Pattern Scale", 1.0f, 0.5f, 2.0f)),
        speedOscillator(std::make_shared<WaveformOscillator>(speed)),
        patternDensityOscillator(std::make_shared<WaveformOscillator>(patternDensity)),
        twistAmountOscillator(std::make_shared<WaveformOscillator>(twistAmount)),
        colorShiftOscillator(std::make_shared<WaveformOscillator>(colorShift)),
        patternScaleOscillator(std::make_shared<WaveformOscillator>(patternScale)) {
    /* A new parameter has to be added to this list as well as declared: load and
       registerParameters are given no parameters by name. */
    parameters = {speed, patternDensity, twistAmount, colorShift, patternScale};
    /* Kept in the same order as the parameters, one oscillator for each. */
    oscillators = {speedOscillator, patternDensityOscillator, twistAmountOscillator, colorShiftOscillator, patternScaleOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> speed;
  std::shared_ptr<Parameter> patternDensity;
  std::shared_ptr<Parameter> twistAmount;
  /* Runs both ways from a default of 0, whereas the other four ranges hold no negative values. */
  std::shared_ptr<Parameter> colorShift;
  std::shared_ptr<Parameter> patternScale;
  /* Must stay below the parameters: the initialisers run in declaration order, so an oscillator
     declared above its parameter would be given a pointer not yet constructed. */
  std::shared_ptr<WaveformOscillator> speedOscillator;
  std::shared_ptr<WaveformOscillator> patternDensityOscillator;
  std::shared_ptr<WaveformOscillator> twistAmountOscillator;
  std::shared_ptr<WaveformOscillator> colorShiftOscillator;
  std::shared_ptr<WaveformOscillator> patternScaleOscillator;
};
