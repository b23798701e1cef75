#pragma once
#include "core/ServiceContext.h"
#include "core/Workspace.h"
#include "UnreadableFile.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

class GraphFiles;
class Shader;
struct Strand;

// Where the per-user files live, and "config.json": built from the sections the services
// registered, saved after each persistent edit and by the autosave, applied at start-up.
class ConfigService : public ContextService<ConfigService> {
public:
  // One section of "config.json", owned by a service.
  struct Section {
    std::string key;
    // Printed before the exception's text when applying the section fails.
    std::string errorMessage;
    std::function<nlohmann::json()> save;
    std::function<void(const nlohmann::json &)> load;
    // Empties the service's part of the graph when the file has no such section, or a null one.
    std::function<void()> clearWhenMissing;
  };

  // Sections load in the order registered; registering a key again replaces its section.
  void registerSection(Section section);
  // Where strands, templates and presets are written and read.
  void setGraphFiles(GraphFiles *files) { graphFiles = files; }

  // The per-user data folder ("config.json" lies in it); created with its parents when missing.
  std::string appDataBase();
  // appDataBase() + "/vestrel" + subPath.
  std::string appDataFolder(const std::string &subPath);
  std::string videosFolder();
  std::string strandsFolder();
  // Where recordings and screenshots are offered to go.
  std::string exportsFolder();
  // Where workspaces are offered to go; created on demand.
  std::string workspacesFolder();
  std::string tempFolder();
  std::string builtInTemplatesFolder();
  std::string shaderPresetFolder(int shaderType);
  // One folder per effect type, in catalogue order (one type stands in two categories).
  std::vector<std::string> shaderPresetFolders();
  // Null when there is no such file or a read of it fails; the number 0 when it is empty or not
  // JSON (logged as readJsonFile logs them).
  nlohmann::json loadJsonFile(const std::string &path);
  // What readJsonFile found.
  enum class JsonFileState { Missing, Unreadable, Empty, Unparsable, Read, TrailingText };
  // One JSON value from a file: null when there is no such file, when a read of it fails ("Cannot
  // read %s: %s."), when it is empty ("JSON file for %s is empty.") or does not parse, holds a
  // number out of range or nests too deep ("Could not load JSON file for %s."); state tells
  // which, and whether text followed the value.
  static nlohmann::json readJsonFile(const std::string &path, JsonFileState &state);
  // (file name, absolute path) of the saved presets of a type.
  std::vector<std::pair<std::string, std::string>> shaderPresetFiles(int shaderType);

  std::string configPath();
  nlohmann::json buildConfig();
  // True once the file holds the graph (written now, or already by the last save to it).
  bool saveConfigFile(const std::string &path);
  void saveConfig();
  void autosaveConfig();
  // False when the file could not be read as a JSON object (nothing was applied then). A
  // "config.json" that cannot be read is kept from the saves that follow; a file that reads but
  // does not parse, is not a JSON object or is applied only in part is copied beside itself.
  bool loadConfigFile(const std::string &path);
  void loadDefaultConfig();

  // Writes the strand's own nodes and connections; registers it in the strand catalogue once
  // written. False (nothing written) for a name that is not one plain file name.
  bool saveStrand(const Strand &strand, const std::string &path, const std::string &previewPath);
  // False (nothing written) for a name that is not one plain file name.
  bool saveShaderPreset(std::shared_ptr<Shader> shader, const std::string &name);
  // Adds a graph file, template or strand to the current graph; the ids of the shaders, then sources, added.
  std::vector<std::string> loadChainerFile(const std::string &path);
  // The same for a shared strand's JSON text, whose sections may also be arrays of elements:
  // every node gets a fresh id, and sources reading files outside the app's folder are dropped.
  std::vector<std::string> loadStrandJson(const std::string &json);

  bool hasWorkspace() const { return workspace != nullptr; }
  void saveWorkspace();
  void saveWorkspaceAs();
  void setWorkspaceAndSave(std::shared_ptr<Workspace> workspace);
  // Asks for a workspace file beside the frame loop; once the user picked one it is opened and
  // onOpened runs.
  void openWorkspaceDialog(std::function<void()> onOpened = nullptr);
  void openWorkspace(std::shared_ptr<Workspace> workspace);
  void closeWorkspace();
  std::shared_ptr<Workspace> currentWorkspace() const { return workspace; }

  // Applies one section of a loaded file inside its own error handler: any exception is
  // reported with the section's message and the load goes on. Null and non-object sections are
  // skipped; a section that failed or is not an object counts as a load problem.
  static void applySection(const nlohmann::json &data, const std::string &key, const char *errorMessage,
                           const std::function<void(const nlohmann::json &)> &apply);

  // Loaders that skip a bad entry of a file being loaded report it here; a configuration file
  // that could not be applied whole is copied aside before the next save overwrites it.
  void noteLoadProblem() { loadProblems++; }

  // Asked by the loaders between entries: a quit requested while a large file loads ends the
  // load there. The graph is then only part of the file, so nothing is saved until a load
  // completes again: the file on disk stays whole.
  std::function<bool()> stopRequested;
  bool shouldStopLoading();
  bool loadCutShort = false;

  bool loading = false;
  nlohmann::json lastSavedConfig = 0;

private:
  friend class ServiceContext;
  ConfigService() = default;
  std::vector<Section> sections;
  GraphFiles *graphFiles = nullptr;
  std::shared_ptr<Workspace> workspace;
  // Where lastSavedConfig went: identical content is skipped only for the same file,
  // so saving a workspace right after "config.json" still writes the workspace.
  std::string lastSavedPath;
  int loadProblems = 0;
  // The files whose bytes could not be kept aside when they were loaded (they could not be read,
  // or read but could not be used and no copy could be made), each held on its own: a save over
  // one first tries again to keep its bytes, and is not made while that fails. A hold ends when a
  // load of its file reads it, once its bytes are kept, or once a save is written where no file
  // was left to keep. Keyed by heldFileKey: any spelling of the path reaches the hold.
  std::map<std::string, FileHold> holds;
  void keepUnreadableConfig(const std::string &path);
  void keepBrokenConfig(const std::string &path);
};
