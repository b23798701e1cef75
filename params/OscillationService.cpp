/*
 * Holds oscillators in a map under the paramId of the Parameter they drive, ticks the enabled ones
 * each frame, and saves and restores the waveform ones. The boolValue of an oscillator's enabled
 * control is the one on switch: update, activeOscillators and config all read it, and the removal
 * paths turn it off before dropping an entry. loadConfig creates nothing, so oscillators have to
 * be registered before their section is loaded.
 */
#include "params/OscillationService.h"

#include "JsonReader.h"
#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "ofUtils.h"
#include "params/WaveformOscillator.h"

#include <iostream>

void OscillationService::addOscillator(std::shared_ptr<Oscillator> oscillator) {
  // A second oscillator for the same paramId takes the first one's place.
  oscillators[oscillator->parameter->paramId] = oscillator;
}

void OscillationService::update() {
  // The clock moves once, ahead of the loop, so the oscillators ticked in this frame all see the
  // same time.
  WaveformOscillator::advanceClock(static_cast<float>(ofGetLastFrameTime()));
  for (auto &[paramId, oscillator] : oscillators) {
    if (oscillator && oscillator->enabled->boolValue) oscillator->tick();
  }
}

void OscillationService::selectOscillator(std::shared_ptr<Oscillator> oscillator) {
  // Deselecting leaves enabled alone: the oscillator keeps running with no selection, and nothing
  // is saved.
  if (oscillator == selectedOscillator) {
    selectedOscillator = nullptr;
    return;
  }
  selectedOscillator = oscillator;
  oscillator->enabled->setBoolValue(true);
  // Saved only after the switch is on, because config leaves out disabled oscillators.
  ConfigService::getService()->saveConfig();
}

void OscillationService::clear() {
  for (auto &[paramId, oscillator] : oscillators) {
    // Erasing only drops this map's reference. Whoever else holds the oscillator sees it switched
    // off.
    if (oscillator) oscillator->enabled->setBoolValue(false);
  }
  oscillators.clear();
  selectedOscillator = nullptr;
}

std::shared_ptr<Oscillator> OscillationService::oscillatorForParameter(std::shared_ptr<Parameter> parameter) {
  auto found = oscillators.find(parameter->paramId);
  return found == oscillators.end() ? nullptr : found->second;
}

void OscillationService::removeOscillators(const std::vector<std::shared_ptr<Parameter>> &parameters) {
  for (auto &parameter : parameters) {
    if (!parameter) continue;
    auto found = oscillators.find(parameter->paramId);
    if (found == oscillators.end()) continue;
    if (found->second) found->second->enabled->setBoolValue(false);
    oscillators.erase(found);
  }
}

std::set<std::shared_ptr<Oscillator>> OscillationService::activeOscillators() {
  std::set<std::shared_ptr<Oscillator>> active;
  for (auto &[paramId, oscillator] : oscillators) {
    if (oscillator && oscillator->enabled->boolValue) active.insert(oscillator);
  }
  return active;
}

nlohmann::json OscillationService::config() {
  nlohmann::json section = nlohmann::json::object();
  for (auto &[paramId, oscillator] : oscillators) {
    // The type test is what makes the static cast below valid. Disabled oscillators are left out
    // because loadConfig switches on each one it applies.
    if (!oscillator || !oscillator->enabled->boolValue || oscillator->type() != OscillatorType_Waveform) continue;
    auto waveform = std::static_pointer_cast<WaveformOscillator>(oscillator);
    section[oscillator->parameter->paramId] = {{"freq", static_cast<double>(waveform->frequencyParam->value)},
                                               {"minOutput", static_cast<double>(waveform->minOutputParam->value)},
                                               {"maxOutput", static_cast<double>(waveform->maxOutputParam->value)}};
  }
  return section;
}

void OscillationService::loadConfig(nlohmann::json data) {
  if (!data.is_object()) return;
  // Converted whole first, so a malformed entry applies nothing.
  std::map<std::string, std::map<std::string, float>> entries;
  for (const auto &[paramId, entry] : data.items())
    for (const auto &[key, value] : entry.get_ref<const nlohmann::json::object_t &>())
      entries[paramId][key] = JsonReader::floatValue(value);
  for (auto &[paramId, entry] : entries) {
    auto found = oscillators.find(paramId);
    // An id without a registered oscillator is reported and skipped; the remaining entries still
    // apply.
    if (found == oscillators.end() || !found->second) {
      std::cout << formatString("Couldn't find %s", paramId.c_str()) << std::endl;
      continue;
    }
    if (found->second->type() != OscillatorType_Waveform) continue;
    auto waveform = std::static_pointer_cast<WaveformOscillator>(found->second);
    // Without "freq" the frequency becomes 0, whereas the output range below stays as it was when
    // neither pair of keys is complete.
    waveform->frequencyParam->value = entry.count("freq") ? entry["freq"] : 0.0f;
    if (entry.count("minOutput") && entry.count("maxOutput")) {
      waveform->minOutputParam->value = entry["minOutput"];
      waveform->maxOutputParam->value = entry["maxOutput"];
    } else if (entry.count("amp") && entry.count("shift")) {
      // The amp and shift form is turned into a range around shift: amp 1 and shift 0.5 give 0.5 -
      // 0.3 = 0.2 and 0.5 + 0.3 = 0.8.
      waveform->minOutputParam->value = entry["shift"] - 0.3f * entry["amp"];
      waveform->maxOutputParam->value = entry["shift"] + 0.3f * entry["amp"];
    }
    waveform->enabled->setBoolValue(true);
  }
}
