/*
 * Holds the two colours the mist drifts between, with starting values and no oscillators.
 */
#pragma once
#include "graph/ShaderSettings.h"

class MistSettings : public ShaderSettings {
public:
  MistSettings(std::string shaderId, nlohmann::json j)
      : ShaderSettings(std::move(shaderId), j, "Mist"),
        mainColor(std::make_shared<Parameter>("Main Color", ParameterType_Color)),
        secondaryColor(std::make_shared<Parameter>("Secondary Color", ParameterType_Color)) {
    /* Both colours are set before load; done afterwards, these assignments would replace whatever
       had been loaded. The fourth component starts at 1 here and at 0 below. */
    mainColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.9f, 0.8f, 0.6f, 1});
    secondaryColor->color = std::make_shared<std::array<float, 4>>(std::array<float, 4>{0.1f, 0.1f, 0.2f, 0});
    parameters = {mainColor, secondaryColor};
    load(j);
    registerParameters();
  }

  std::shared_ptr<Parameter> mainColor;
  std::shared_ptr<Parameter> secondaryColor;
};
