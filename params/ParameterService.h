#pragma once
#include "core/ConfigurableService.h"
#include "core/ServiceContext.h"
#include "params/FavoriteParameter.h"
#include "params/Parameter.h"
#include "observable/subject.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// The registry of every Parameter by paramId, with the favourites, the stage marks and the
// deepest chain end; its section is "parameters". Main thread only, except parameterForId,
// which the MIDI receive thread may call while the main thread registers.
class ParameterService : public ConfigurableService, public ContextService<ParameterService> {
public:
  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;

  void setup() {}
  // Told after every change of the favourite-shader and stage-shader sets, until unsubscribed.
  observable::subject<void()>::handle subscribe(std::function<void()> observer);
  void unsubscribe(observable::subject<void()>::handle handle);

  void addParameter(std::shared_ptr<Parameter> parameter);
  // Unregisters a Parameter whose owner is dropped for good; an entry that another
  // Parameter has since taken over under the same id stays.
  void removeParameter(std::shared_ptr<Parameter> parameter);
  std::shared_ptr<Parameter> parameterForId(const std::string &paramId);
  // How many are registered (all of them are walked every frame).
  size_t parameterCount();
  // Clears every Parameter's active flag and runs its audio follower.
  void update();
  // The Parameters rendered this frame and not hidden, grouped by settings name, then by label.
  std::vector<std::shared_ptr<Parameter>> activeParameters();

  std::shared_ptr<FavoriteParameter> addFavorite(std::shared_ptr<Parameter> parameter);
  bool isFavorite(std::shared_ptr<Parameter> parameter);
  void removeFavorite(std::shared_ptr<Parameter> parameter);
  // Sorted by settings name, then by label.
  std::vector<std::shared_ptr<FavoriteParameter>> favoriteParameters();
  void clearFavorites();

  void toggleFavoriteShader(int shaderType);
  bool isFavoriteShader(int shaderType);
  bool isStageShader(const std::string &shaderId);
  void toggleStageShader(const std::string &shaderId);
  void removeStageShader(const std::string &shaderId);

  std::map<std::string, std::shared_ptr<FavoriteParameter>> favorites;
  std::set<int> favoriteShaderTypes;
  std::set<std::string> stageShaderIds;
  // The deepest end of a chain met by the render walk; the stage mode falls back on it.
  std::string deepestShaderId;
  int deepestShaderDepth = 0;

private:
  void notify();

  observable::subject<void()> observers;
  std::mutex parametersMutex;
  std::unordered_map<std::string, std::shared_ptr<Parameter>> parameters;
};
