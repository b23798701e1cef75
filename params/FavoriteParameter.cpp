/*
 * Saves a favourite as its two texts and the Parameter's id, and uses that id to find the
 * Parameter again on load.
 */
#include "params/FavoriteParameter.h"

#include "params/ParameterService.h"

FavoriteParameter::FavoriteParameter(std::shared_ptr<Parameter> parameter)
    : settingsName(parameter->settingsName), name(parameter->name), parameter(parameter) {}

nlohmann::json FavoriteParameter::serialize() {
  // The id comes from the Parameter itself, which must not be null here.
  return {{"settingsName", settingsName}, {"name", name}, {"paramId", parameter->paramId}};
}

void FavoriteParameter::load(const nlohmann::json &j) {
  parameter = ParameterService::getService()->parameterForId(j.at("paramId").get<std::string>());
  settingsName = j.at("settingsName").get<std::string>();
  name = j.at("name").get<std::string>();
}
