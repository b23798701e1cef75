#pragma once
#include "graph/ShaderSettings.h"

class FractalAudioSettings : public ShaderSettings {
public:
  FractalAudioSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "FractalAudio"),
        enableAudio(std::make_shared<Parameter>("Enable Audio", 0.5f, 0.0f, 1.0f)) {
    parameters = {enableAudio};
    load(j);
    registerParameters();
  }

  // A float shown as a checkbox; its bool copy switches the bands on.
  std::shared_ptr<Parameter> enableAudio;
};
