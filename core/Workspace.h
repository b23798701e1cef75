#pragma once
#include <nlohmann/json.hpp>
#include <string>

// A configuration saved by the user under a name and path of their choice.
struct Workspace {
  Workspace(std::string name, std::string path) : name(std::move(name)), path(std::move(path)) {}
  nlohmann::json toJson() const { return {{"name", name}, {"path", path}}; }

  const std::string name;
  const std::string path;
};
