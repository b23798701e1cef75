/*
 * Sets up the state that oscillators share, labelled and scaled after the Parameter they work on,
 * and serializes their changed controls.
 */
#include "params/Oscillator.h"

#include "core/Formatting.h"

// The Parameter must not be null. Its settingsName, min and max are read once, so later changes do
// not reach name or yRange.
Oscillator::Oscillator(std::shared_ptr<Parameter> parameter)
    : enabled(std::make_shared<Parameter>("enabled", 0.0f, 0.0f, 1.0f, ParameterType_Oscillator)),
      parameter(parameter), parameters({enabled}), id(parameter->paramId),
      name(formatString("%s - %s", parameter->settingsName.c_str(), parameter->name.c_str())), xRange({0.0f, 10.0f}),
      yRange({parameter->min, parameter->max}) {}

nlohmann::json Oscillator::serialize() {
  nlohmann::json j = nlohmann::json::object();
  for (auto &own : parameters) {
    if (own->value != own->defaultValue) j[own->name] = own->serialize();
  }
  return j;
}
