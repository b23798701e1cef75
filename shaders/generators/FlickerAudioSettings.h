#pragma once
#include "graph/ShaderSettings.h"

class FlickerAudioSettings : public ShaderSettings {
public:
  FlickerAudioSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "FlickerAudio"),
        enableAudio(std::make_shared<Parameter>("Enable Audio", 0.5f, 0.0f, 1.0f)) {
    parameters = {enableAudio};
    load(j);
    registerParameters();
  }

  // A float shown as a checkbox: its bool copy sends the spectrum, its int copy goes to the
  // program, so the default 0.5 sends the spectrum with "enableAudio" 0.
  std::shared_ptr<Parameter> enableAudio;
};
