/*
 * Builds two colours and two thresholds, which start at 0.1 and 0.6. The edge colour is set to
 * opaque white before the JSON is passed on.
 */
#include "shaders/effects/CannySettings.h"

CannySettings::CannySettings(std::string shaderId, nlohmann::json j, std::string name)
    : ShaderSettings(std::move(shaderId), j, std::move(name)),
      background(std::make_shared<Parameter>("Background Color", 1.0f, -1.0f, 2.0f, ParameterType_Color)),
      edgeColor(std::make_shared<Parameter>("Edge Color", 1.0f, -1.0f, 2.0f, ParameterType_Color)),
      minThreshold(std::make_shared<Parameter>("Min Threshold", 0.1f, 0.0f, 5.0f)),
      maxThreshold(std::make_shared<Parameter>("Max Threshold", 0.6f, 0.0f, 5.0f)) {
  *edgeColor->color = {1.0f, 1.0f, 1.0f, 1.0f};
  // The oscillator list is empty because none of these parameters has one.
  listParameters({background, edgeColor, minThreshold, maxThreshold}, {}, j);
}
