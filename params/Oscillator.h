#pragma once
#include "params/Parameter.h"

#include <imgui.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

using OscillatorType = int;
enum : OscillatorType {
  OscillatorType_Value = 0,
  OscillatorType_Pulse = 1,
  OscillatorType_Waveform = 2,
};

// Works on one Parameter once per frame: drives it (waveform) or records it for plots.
class Oscillator : public std::enable_shared_from_this<Oscillator> {
public:
  explicit Oscillator(std::shared_ptr<Parameter> parameter);
  virtual ~Oscillator() = default;

  virtual OscillatorType type() = 0;
  virtual void tick() = 0;

  // The on switch is its boolValue.
  std::shared_ptr<Parameter> enabled;
  std::shared_ptr<Parameter> parameter;
  // The oscillator's own controls, those that serialize may save.
  std::vector<std::shared_ptr<Parameter>> parameters;
  float plotSpan = 10.0f;
  // The driven Parameter's paramId at construction.
  std::string id;
  std::string name;
  std::vector<float> xRange;
  std::vector<float> yRange;
  ImVector<ImVec2> history;

  // One member per own control whose value differs from its default.
  nlohmann::json serialize();
};
