#pragma once
#include "app/Workspace.h"

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

// Where the per-user files live, and "config.json": built from every configurable
// service's section, saved after each persistent edit and by the autosave, applied at start-up.
class ConfigService {
public:
  static ConfigService *getService();

  // The per-user data folder ("config.json" lies in it); created with its parents when missing.
  std::string appDataBase();
  // appDataBase() + "/vestrel" + subPath.
  std::string appDataFolder(const std::string &subPath);
  std::string videosFolder();
  std::string strandsFolder();
  std::string tempFolder();
  std::string builtInTemplatesFolder();
  std::string shaderPresetFolder(int shaderType);
  // One folder per effect type, in catalogue order (one type stands in two categories).
  std::vector<std::string> shaderPresetFolders();
  // Null when the file cannot be opened; the number 0 (and a log line) when it is not JSON.
  nlohmann::json loadJsonFile(const std::string &path);
  // (file name, absolute path) of the saved presets of a type.
  std::vector<std::pair<std::string, std::string>> shaderPresetFiles(int shaderType);

  std::string configPath();
  nlohmann::json buildConfig();
  void saveConfigFile(const std::string &path);
  void saveConfig();
  void autosaveConfig();
  // False when the file could not be read as a JSON object (nothing was applied then).
  bool loadConfigFile(const std::string &path);
  void loadDefaultConfig();

  bool hasWorkspace() const { return workspace != nullptr; }
  void saveWorkspace();
  void saveWorkspaceAs();
  void setWorkspaceAndSave(std::shared_ptr<Workspace> workspace);
  bool openWorkspaceDialog();
  void openWorkspace(std::shared_ptr<Workspace> workspace);
  void closeWorkspace();
  std::shared_ptr<Workspace> currentWorkspace() const { return workspace; }

  bool loading = false;
  nlohmann::json lastSavedConfig = 0;

private:
  ConfigService() = default;
  std::shared_ptr<Workspace> workspace;
  // Where lastSavedConfig went: identical content is skipped only for the same file,
  // so saving a workspace right after "config.json" still writes the workspace.
  std::string lastSavedPath;
  // Applies one section inside its own JSON error handler; null and non-object sections are skipped.
  void applySection(const nlohmann::json &data, const std::string &key, const char *errorMessage,
                    const std::function<void(const nlohmann::json &)> &apply);
};
