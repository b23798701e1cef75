#pragma once
#include "graph/Shader.h"
#include "core/ShaderType.h"

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// Builds one shader of a type, set up, from an id and a JSON configuration.
using ShaderMaker = std::shared_ptr<Shader> (*)(const std::string &shaderId, const nlohmann::json &config);

// The factory's rows by ShaderType. Each catalogue adds the rows of the classes it defines,
// so a new class needs one row and no change to the callers of the factory.
void addEffectFactoryRows(std::map<int, ShaderMaker> &rows);
void addGeneratorFactoryRows(std::map<int, ShaderMaker> &rows);
const std::map<int, ShaderMaker> &shaderFactoryRows();

// One row: the settings (handed the display name for types up to 72 and for 90, the classes
// that take one), then the shader, which takes ownership of them, then its setup.
template <ShaderType Type, class SettingsClass, class ShaderClass>
std::shared_ptr<Shader> makeShaderOfType(const std::string &shaderId, const nlohmann::json &config) {
  SettingsClass *settings;
  if constexpr (Type <= 72 || Type == 90)
    settings = new SettingsClass(shaderId, config, shaderTypeName(Type));
  else
    settings = new SettingsClass(shaderId, config);
  std::shared_ptr<Shader> shader = std::make_shared<ShaderClass>(settings);
  shader->setup();
  return shader;
}
