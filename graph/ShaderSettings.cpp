/*
 * Sets up the parameters that each node has and loads the saved JSON in two passes: the
 * constructor's, before a subclass has any parameters of its own, and listParameters', once they
 * exist.
 */
#include "graph/ShaderSettings.h"

ShaderSettings::ShaderSettings(std::string shaderId, nlohmann::json j, std::string name)
    : Settings(std::move(name)), shaderId(std::move(shaderId)),
      x(std::make_shared<Parameter>("x", 0.0f, 0.0f, 10000.0f)),
      y(std::make_shared<Parameter>("y", 0.0f, 0.0f, 10000.0f)),
      backgroundColor(std::make_shared<Parameter>("Background Color", 0.0f, 0.0f, 1.0f)),
      backgroundColorEnabled(std::make_shared<Parameter>("Background Color Enabled", ParameterType_Bool)),
      selector(std::make_shared<Parameter>("Selector", ParameterType_Selector)) {
  x->hidden = true;
  y->hidden = true;
  load(j);
  registerParameters();
}

void ShaderSettings::listParameters(std::vector<std::shared_ptr<Parameter>> parameterList,
                                    std::vector<std::shared_ptr<Oscillator>> oscillatorList, const nlohmann::json &j) {
  // Both lists are replaced, not extended, so a subclass passes its full set in one call, and they
  // must be in place before the load.
  parameters = std::move(parameterList);
  oscillators = std::move(oscillatorList);
  load(j);
  registerParameters();
}

// The tests run from the outside in, as a const lookup of an absent key is undefined in
// nlohmann::json; a null j or a "param" that is no object gives false.
bool ShaderSettings::holdsParameter(const nlohmann::json &j, const std::string &name) {
  return j.is_object() && j.contains("param") && j["param"].is_object() && j["param"].contains(name);
}
