/*
 * Builds the settings of a switch that starts off.
 */
#include "shaders/effects/OnOffSettings.h"

OnOffSettings::OnOffSettings(std::string shaderId, nlohmann::json j)
    : ShaderSettings(std::move(shaderId), j, "On Off"),
      enabled(std::make_shared<Parameter>("Enabled", 0.0f, 0.0f, 1.0f, ParameterType_Bool)) {
  // Filled first, since neither call below is handed the parameter.
  parameters = {enabled};
  load(j);
  registerParameters();
}
