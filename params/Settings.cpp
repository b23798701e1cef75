/*
 * Connects a named group of Parameters and oscillators to the services that run them, and converts
 * the group to and from JSON. Parameter::load can replace a paramId, and the services key their
 * entries by it, so load belongs before registerParameters.
 */
#include "params/Settings.h"

#include "core/Uuid.h"
#include "params/DefaultColors.h"
#include "params/MidiService.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"

#include <iostream>

Settings::Settings(std::string name) : name(std::move(name)), settingsId(generateUuid()) {}

void Settings::registerParameters() {
  for (auto &parameter : parameters) {
    if (!parameter) continue;
    if (parameter->type == ParameterType_Color) DefaultColors::keep(parameter);
    ParameterService::getService()->addParameter(parameter);
    parameter->settingsName = name;
    // The id tells apart two Settings of the same name, which activeParameters relies on when it
    // groups its list.
    parameter->settingsId = settingsId;
  }
  for (auto &oscillator : oscillators) {
    if (oscillator) OscillationService::getService()->addOscillator(oscillator);
  }
}

void Settings::unregisterParameters() {
  for (auto &parameter : parameters) {
    if (parameter) ParameterService::getService()->removeParameter(parameter);
  }
  // Goes by the Parameters' ids, so an oscillator registered for one of them is switched off and
  // dropped even if it is not in this object's own list.
  OscillationService::getService()->removeOscillators(parameters);
}

nlohmann::json Settings::serialize() {
  nlohmann::json params = nlohmann::json::object();
  for (auto &parameter : parameters) {
    // Names have to be unique within the group: a later duplicate overwrites the earlier one here,
    // and findParameter returns only the first match.
    if (parameter) params[parameter->name] = parameter->serialize();
  }
  nlohmann::json oscs = nlohmann::json::object();
  for (auto &oscillator : oscillators) {
    if (oscillator && oscillator->enabled->boolValue) oscs[oscillator->parameter->name] = oscillator->serialize();
  }
  return {{"param", params}, {"osc", oscs}};
}

void Settings::load(nlohmann::json j) {
  // The colours as the settings class made them, before any file changes them.
  for (auto &parameter : parameters)
    if (parameter && parameter->type == ParameterType_Color) DefaultColors::keep(parameter);
  if (!j.is_object()) return;
  if (!j.contains("param") || !j["param"].is_object() || !j.contains("osc") || !j["osc"].is_object()) {
    std::cout << "Invalid JSON format for Settings" << std::endl;
    return;
  }
  // "osc" is only checked here: oscillators come back from the configuration's "osc" section.
  for (auto &[key, value] : j["param"].items()) {
    auto parameter = findParameter(key);
    // A saved name that matches no Parameter is ignored, and the others still load.
    if (!parameter) continue;
    parameter->load(value);
    // Tested after load, which may just have set the descriptor. The call gets a copy, so its
    // argument does not alias the member of the Parameter being bound.
    if (!parameter->midiDescriptor.empty())
      MidiService::getService()->saveMapping(parameter, std::string(parameter->midiDescriptor));
  }
}

std::shared_ptr<Parameter> Settings::findParameter(const std::string &parameterName) {
  for (auto &parameter : parameters) {
    if (parameter && parameter->name == parameterName) return parameter;
  }
  return nullptr;
}
