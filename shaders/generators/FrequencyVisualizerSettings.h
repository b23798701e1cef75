/*
 * Holds the meter's five values and an oscillator for each. The constructor builds them, lists
 * them, loads the JSON and registers; the shader copies the values into uniforms.
 */
#pragma once
#include "graph/ShaderSettings.h"
#include "params/WaveformOscillator.h"

class FrequencyVisualizerSettings : public ShaderSettings {
public:
  /* The name comes from the caller. Parameters are declared before the oscillators, so each
     oscillator gets a finished pointer; moving the members around would break that. */
  FrequencyVisualizerSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        amount(std::make_shared<Parameter>("Amount", 1.0f, 0.0f, 5.0f)),
        verticalStart(std::make_shared<Parameter>("Vertical Start", 0.3f, 0.0f, 1.0f)),
        verticalBars(std::make_shared<Parameter>("Vertical Bars", 256.0f, 1.0f, 256.0f)),
        horizontalSpacing(std::make_shared<Parameter>("H Spacing", 1.0f, 0.0f, 2.0f)),
        verticalSpacing(std::make_shared<Parameter>("V Spacing", 0.18f, 0.0f, 2.0f)),
        amountOscillator(std::make_shared<WaveformOscillator>(amount)),
        verticalStartOscillator(std::make_shared<WaveformOscillator>(verticalStart)),
        verticalBarsOscillator(std::make_shared<WaveformOscillator>(verticalBars)),
        horizontalSpacingOscillator(std::make_shared<WaveformOscillator>(horizontalSpacing)),
        verticalSpacingOscillator(std::make_shared<WaveformOscillator>(verticalSpacing)) {
    /* Both lists are filled before load and registerParameters, which are not told what to work
       on. */
    parameters = {amount, verticalStart, verticalBars, horizontalSpacing, verticalSpacing};
    /* Runs in the same order as the parameters. */
    oscillators = {amountOscillator, verticalStartOscillator, verticalBarsOscillator, horizontalSpacingOscillator,
                   verticalSpacingOscillator};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> amount;
  std::shared_ptr<Parameter> verticalStart;
  /* A float, sent unrounded as "verticalBarCount". The default is also the maximum and equals the
     256 spectrum values the shader uploads; the minimum of 1 keeps the range clear of zero. */
  std::shared_ptr<Parameter> verticalBars;
  /* Labelled "H Spacing" in the parameter, but "horizontalSpacing" as a uniform. */
  std::shared_ptr<Parameter> horizontalSpacing;
  std::shared_ptr<Parameter> verticalSpacing;
  std::shared_ptr<WaveformOscillator> amountOscillator;
  std::shared_ptr<WaveformOscillator> verticalStartOscillator;
  std::shared_ptr<WaveformOscillator> verticalBarsOscillator;
  std::shared_ptr<WaveformOscillator> horizontalSpacingOscillator;
  std::shared_ptr<WaveformOscillator> verticalSpacingOscillator;
};
