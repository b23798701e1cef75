#pragma once
#include "params/Settings.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

// Base of every effect and generator's settings. The five node Parameters are members only:
// they are neither registered nor written under "param".
class ShaderSettings : public Settings {
public:
  ShaderSettings(std::string shaderId, nlohmann::json j, std::string name);

  std::string shaderId;
  // The node's position on the canvas; saved as the shader JSON's "x" and "y".
  std::shared_ptr<Parameter> x;
  std::shared_ptr<Parameter> y;
  std::shared_ptr<Parameter> backgroundColor;
  std::shared_ptr<Parameter> backgroundColorEnabled;
  // Holds the node's ShaderType once it is in the graph.
  std::shared_ptr<Parameter> selector;

  // Whether a settings JSON holds a Parameter of this name under "param": a saved node rather
  // than a new one.
  static bool holdsParameter(const nlohmann::json &j, const std::string &name);

protected:
  // A subclass's last constructor step: fills both lists, loads them from j and registers them.
  void listParameters(std::vector<std::shared_ptr<Parameter>> parameterList,
                      std::vector<std::shared_ptr<Oscillator>> oscillatorList, const nlohmann::json &j);
};
