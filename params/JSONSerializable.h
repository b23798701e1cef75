#pragma once
#include <nlohmann/json.hpp>

// Something that registers its values, writes them as JSON and reads them back.
class JSONSerializable {
public:
  virtual void registerParameters() = 0;
  virtual nlohmann::json serialize() = 0;
  virtual void load(nlohmann::json j) = 0;
  virtual ~JSONSerializable() = default;
};
