/*
 * Registers Parameters by paramId, runs their followers once a frame, and keeps the favourites and
 * shader marks that go into the configuration. update clears the active flags, and
 * activeParameters collects those set again since, so it belongs after the frame's rendering.
 * Favourites and shader marks live in containers of their own; the mutex guards only the
 * parameters map. loadConfig resolves favourites through that map, so Parameters have to be
 * registered before it runs.
 */
#include "params/ParameterService.h"

#include "JsonReader.h"
#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/Formatting.h"

#include <algorithm>

observable::subject<void()>::handle ParameterService::subscribe(std::function<void()> observer) {
  return observers.subscribe(std::move(observer));
}

void ParameterService::unsubscribe(observable::subject<void()>::handle handle) { observers.unsubscribe(handle); }

void ParameterService::notify() { observers.notify(); }

void ParameterService::addParameter(std::shared_ptr<Parameter> parameter) {
  if (!parameter) {
    logMessage("Attempting to add null parameter");
    return;
  }
  {
    // The lock covers the map write alone; a Parameter already under the same id is replaced.
    std::lock_guard<std::mutex> lock(parametersMutex);
    parameters[parameter->paramId] = parameter;
  }
  // A Parameter loaded with its favorited flag set gets its favourites entry back here.
  if (parameter->favorited) addFavorite(parameter);
}

void ParameterService::removeParameter(std::shared_ptr<Parameter> parameter) {
  if (!parameter) return;
  std::lock_guard<std::mutex> lock(parametersMutex);
  auto found = parameters.find(parameter->paramId);
  if (found != parameters.end() && found->second == parameter) parameters.erase(found);
}

size_t ParameterService::parameterCount() {
  std::lock_guard<std::mutex> lock(parametersMutex);
  return parameters.size();
}

std::shared_ptr<Parameter> ParameterService::parameterForId(const std::string &paramId) {
  std::lock_guard<std::mutex> lock(parametersMutex);
  auto found = parameters.find(paramId);
  if (found == parameters.end()) return nullptr;
  if (!found->second) logMessage("Requesting a deleted Parameter");
  return found->second;
}

void ParameterService::update() {
  // The lock is held across every Parameter::update, and std::mutex is not recursive, so an update
  // must not call a method here that takes it.
  std::lock_guard<std::mutex> lock(parametersMutex);
  for (auto &[paramId, parameter] : parameters) {
    if (!parameter) continue;
    parameter->active = false;
    // The map has no fixed order, so a Parameter whose driver has a driver of its own may follow
    // that driver's value from this frame or from the previous one.
    parameter->update();
  }
}

std::vector<std::shared_ptr<Parameter>> ParameterService::activeParameters() {
  std::vector<std::shared_ptr<Parameter>> active;
  {
    // The pointers are copied out under the lock, so sorting does not hold up a lookup from
    // another thread.
    std::lock_guard<std::mutex> lock(parametersMutex);
    for (auto &[paramId, parameter] : parameters) {
      if (parameter && parameter->active && !parameter->hidden) active.push_back(parameter);
    }
  }
  // A strict order: by settings name, then by settings object, then by label.
  std::sort(active.begin(), active.end(), [](const std::shared_ptr<Parameter> &a, const std::shared_ptr<Parameter> &b) {
    if (a->settingsName != b->settingsName) return a->settingsName < b->settingsName;
    if (a->settingsId != b->settingsId) return a->settingsId < b->settingsId;
    if (a->name != b->name) return a->name < b->name;
    // paramId settles the remaining ties, which keeps the list from depending on the order of the
    // unordered map.
    return a->paramId < b->paramId;
  });
  return active;
}

std::shared_ptr<FavoriteParameter> ParameterService::addFavorite(std::shared_ptr<Parameter> parameter) {
  if (!parameter) {
    logMessage("Attempting to add null parameter");
    return nullptr;
  }
  // The flag and the entry change together, here and in removeFavorite: the flag is what
  // Parameter::serialize saves and what addParameter turns back into an entry.
  parameter->favorited = true;
  auto favorite = std::make_shared<FavoriteParameter>(parameter);
  // A favourite already held for this paramId is replaced by the new object.
  favorites[parameter->paramId] = favorite;
  return favorite;
}

bool ParameterService::isFavorite(std::shared_ptr<Parameter> parameter) {
  if (!parameter) {
    logMessage("Attempting to add null parameter");
    return false;
  }
  // Goes by the map and not by the Parameter's favorited flag.
  return favorites.count(parameter->paramId) > 0;
}

void ParameterService::removeFavorite(std::shared_ptr<Parameter> parameter) {
  if (!parameter) {
    logMessage("Attempting to add null parameter");
    return;
  }
  parameter->favorited = false;
  favorites.erase(parameter->paramId);
}

std::vector<std::shared_ptr<FavoriteParameter>> ParameterService::favoriteParameters() {
  std::vector<std::shared_ptr<FavoriteParameter>> sorted;
  for (auto &[paramId, favorite] : favorites) {
    if (favorite) sorted.push_back(favorite);
  }
  std::sort(sorted.begin(), sorted.end(),
            [](const std::shared_ptr<FavoriteParameter> &a, const std::shared_ptr<FavoriteParameter> &b) {
              if (a->settingsName != b->settingsName) return a->settingsName < b->settingsName;
              return a->name < b->name;
            });
  return sorted;
}

void ParameterService::clearFavorites() {
  // The flags go too, or the cleared favourites would come back with their settings' next load.
  for (auto &[paramId, favorite] : favorites) {
    if (favorite && favorite->parameter) favorite->parameter->favorited = false;
  }
  favorites.clear();
}

void ParameterService::toggleFavoriteShader(int shaderType) {
  // erase returns how many elements it removed, so 0 means the type was not marked and is
  // inserted. With {3}, toggling 3 gives an empty set, and toggling it again gives {3}.
  if (!favoriteShaderTypes.erase(shaderType)) favoriteShaderTypes.insert(shaderType);
  // The set is changed before the save, so the saved section holds the new state; observers are
  // told last.
  ConfigService::getService()->saveConfig();
  notify();
}

bool ParameterService::isFavoriteShader(int shaderType) { return favoriteShaderTypes.count(shaderType) > 0; }

bool ParameterService::isStageShader(const std::string &shaderId) { return stageShaderIds.count(shaderId) > 0; }

void ParameterService::toggleStageShader(const std::string &shaderId) {
  if (!stageShaderIds.erase(shaderId)) stageShaderIds.insert(shaderId);
  ConfigService::getService()->saveConfig();
  notify();
}

// Changes the set alone, without the save and the notification that toggleStageShader adds. An
// unknown id does nothing.
void ParameterService::removeStageShader(const std::string &shaderId) { stageShaderIds.erase(shaderId); }

nlohmann::json ParameterService::config() {
  nlohmann::json favoriteArray = nlohmann::json::array();
  for (auto &[paramId, favorite] : favorites) {
    if (favorite && favorite->parameter) favoriteArray.push_back(favorite->serialize());
  }
  // The two sets are written as JSON arrays in ascending order.
  return {{ConfigKeys::FavoriteParameters, favoriteArray},
          {ConfigKeys::FavoriteShaders, favoriteShaderTypes},
          {ConfigKeys::StageShaders, stageShaderIds}};
}

void ParameterService::loadConfig(nlohmann::json data) {
  if (!data.is_object()) return;
  // at throws on a missing key, so a section needs all three of its keys.
  for (const auto &element : data.at(ConfigKeys::FavoriteParameters).get<std::vector<nlohmann::json>>()) {
    // An entry without an id cannot name a Parameter; the others still load.
    if (element.is_object() && !element.contains("paramId")) continue;
    auto parameter = parameterForId(element.at("paramId").get<std::string>());
    // A favourite whose Parameter is not registered at this point is skipped.
    if (!parameter) continue;
    // addFavorite makes the entry and sets the flag first; the saved fields are then loaded into
    // the new object.
    addFavorite(parameter)->load(element);
  }
  // The saved types replace the current set instead of adding to it.
  favoriteShaderTypes.clear();
  for (const auto &shaderType : data.at(ConfigKeys::FavoriteShaders).get_ref<const nlohmann::json::array_t &>())
    favoriteShaderTypes.insert(JsonReader::intValue(shaderType));
  // Saved ids join those already marked; the set absorbs duplicates.
  for (auto &shaderId : data.at(ConfigKeys::StageShaders).get<std::vector<std::string>>()) stageShaderIds.insert(shaderId);
}
