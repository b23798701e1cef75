/*
 * Holds the two colours of the spectrum bars, without oscillators, and restores them from the
 * saved json.
 */
#pragma once
#include "graph/ShaderSettings.h"

class AudioBumperSettings : public ShaderSettings {
public:
  AudioBumperSettings(std::string shaderId, nlohmann::json j, std::string name)
      : ShaderSettings(std::move(shaderId), j, std::move(name)),
        minColor(std::make_shared<Parameter>("Minimum Color", ParameterType_Color)),
        maxColor(std::make_shared<Parameter>("Maximum Color", ParameterType_Color)) {
    /* The constructor call gives no colour value, so the defaults are set here, before load, where
       they cannot overwrite a saved colour. */
    minColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{1.0f, 0.5f, 1.0f, 1.0f});
    maxColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.5f, 1.0f, 1.0f, 1.0f});
    parameters = {minColor, maxColor};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> minColor;
  std::shared_ptr<Parameter> maxColor;
};
