#pragma once
#include <nlohmann/json.hpp>

// A service that owns one section of "config.json".
class ConfigurableService {
public:
  virtual nlohmann::json config() = 0;
  virtual void loadConfig(nlohmann::json data) = 0;

protected:
  ~ConfigurableService() = default;
};
