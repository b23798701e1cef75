#pragma once
#include "graph/ShaderSettings.h"

// Switcher: which input is shown and when it moves on.
class SwitcherSettings : public ShaderSettings {
public:
  SwitcherSettings(std::string shaderId, nlohmann::json j);

  // Index of the shown input; only its int copy is read and written.
  std::shared_ptr<Parameter> output;
  // Seconds each input is shown in timed mode.
  std::shared_ptr<Parameter> length;
  // Seconds of cross-fade into the next input; below 0.01 a cut.
  std::shared_ptr<Parameter> transitionDuration;
  std::shared_ptr<Parameter> beatMode;
  std::shared_ptr<Parameter> beatsPerSwitch;
};
