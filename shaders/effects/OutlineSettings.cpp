/*
 * Builds the stroke's weight, fineness and colour, with oscillators for the two numbers.
 */
#include "shaders/effects/OutlineSettings.h"

OutlineSettings::OutlineSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "Outline"),
      weight(std::make_shared<Parameter>("Weight", 10.0f, 0.0f, 100.0f)),
      fineness(std::make_shared<Parameter>("Fineness", 64.0f, 1.0f, 300.0f)),
      color(std::make_shared<Parameter>("Color", ParameterType_Color)),
      weightOscillator(std::make_shared<WaveformOscillator>(weight)),
      finenessOscillator(std::make_shared<WaveformOscillator>(fineness)) {
  // Both lists are filled before load and registerParameters run, as neither call is handed the
  // parameters.
  parameters = {weight, color, fineness};
  oscillators = {weightOscillator, finenessOscillator};
  load(j);
  registerParameters();
}
