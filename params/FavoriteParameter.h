#pragma once
#include "params/Parameter.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// One favourite Parameter; the two texts are copies taken when it was made or loaded.
class FavoriteParameter {
public:
  explicit FavoriteParameter(std::shared_ptr<Parameter> parameter);

  std::string settingsName;
  std::string name;
  std::shared_ptr<Parameter> parameter;

  nlohmann::json serialize();
  // Looks the Parameter up by "paramId" (null when not registered) and takes the stored texts.
  void load(const nlohmann::json &j);
};
