#pragma once
#include "params/JSONSerializable.h"
#include "params/Oscillator.h"
#include "params/Parameter.h"

#include <memory>
#include <string>
#include <vector>

// A node's Parameters and their oscillators. Only what is in the two lists is registered,
// saved and loaded.
class Settings : public JSONSerializable {
public:
  explicit Settings(std::string name);

  std::vector<std::shared_ptr<Oscillator>> oscillators;
  std::vector<std::shared_ptr<Parameter>> parameters;
  std::string name;
  std::string settingsId;
  // The Parameter that the node's audio-follow button drives; null when the node has none.
  std::shared_ptr<Parameter> audioReactiveParameter;

  void registerParameters() override;
  // Takes the lists out of both registries again, for objects that are dropped for good.
  void unregisterParameters();
  // {"param": {name: Parameter JSON}, "osc": {driven name: oscillator JSON, enabled ones only}}
  nlohmann::json serialize() override;
  void load(nlohmann::json j) override;
  std::shared_ptr<Parameter> findParameter(const std::string &parameterName);
};
