#include "core/ConfigService.h"

#include "AtomicFile.h"
#include "core/BookmarkService.h"
#include "core/LayoutStateService.h"
#include "core/ConfigKeys.h"
#include "core/Formatting.h"
#include "core/GraphFiles.h"
#include "core/ShaderType.h"
#include "JsonReader.h"
#include "ofAppRunner.h"
#include "ofFileUtils.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>

namespace {
// Effect types with a preset folder: basic, mix, transform, filter, mask, glitch.
const std::vector<int> PresetShaderTypes = {
    1, 50, 101, 2, 3, 5, 49, 55, 73, 92, 102,
    80, 78, 77, 76, 71, 11, 74, 52, 53, 7, 151, 156,
    62, 6, 75, 58, 59, 13, 56, 35, 10, 9, 14, 31, 90, 159,
    68, 61, 129, 131, 125, 54, 4, 143, 22, 12, 8, 21, 33, 34, 38, 39, 158, 60, 86, 157, 87,
    40, 63, 41, 45,
    4, 95, 89, 94, 100, 128, 118, 120,
};

bool isWholeNumber(const std::string &text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

std::string ConfigService::appDataBase() {
  // The per-user data folder of the desktop: ~/.local/share/<bundle id>.
  std::string path = ofFilePath::getUserHomeDir() + "/.local/share/com.marrowfen.vestrel";
  if (!ofDirectory::doesDirectoryExist(path, false)) ofDirectory::createDirectory(path, false, true);
  return path;
}

std::string ConfigService::appDataFolder(const std::string &subPath) { return appDataBase() + "/vestrel" + subPath; }

std::string ConfigService::videosFolder() { return appDataFolder("/videos/"); }

std::string ConfigService::strandsFolder() { return appDataFolder("/strands/"); }

std::string ConfigService::exportsFolder() { return appDataFolder("/exports/"); }

std::string ConfigService::workspacesFolder() {
  std::string path = appDataFolder("/workspaces/");
  if (!ofDirectory::doesDirectoryExist(path, false)) ofDirectory::createDirectory(path, false, true);
  return path;
}

std::string ConfigService::tempFolder() {
  std::string path = appDataFolder("/temp");
  if (!ofDirectory::doesDirectoryExist(path, false)) ofDirectory::createDirectory(path, false, true);
  return path;
}

std::string ConfigService::builtInTemplatesFolder() { return "misc/templates"; }

std::string ConfigService::shaderPresetFolder(int shaderType) {
  return appDataFolder(formatString("/shaders/%s", shaderTypeName(shaderType).c_str()));
}

std::vector<std::string> ConfigService::shaderPresetFolders() {
  std::vector<std::string> folders;
  for (int type : PresetShaderTypes) folders.push_back(shaderPresetFolder(type));
  return folders;
}

nlohmann::json ConfigService::loadJsonFile(const std::string &path) {
  JsonFileState state;
  nlohmann::json data = readJsonFile(path, state);
  return state == JsonFileState::Empty || state == JsonFileState::Unparsable ? nlohmann::json(0) : data;
}

nlohmann::json ConfigService::readJsonFile(const std::string &path, JsonFileState &state) {
  // Read whole first: a stream takes a read that fails for the end of the file.
  std::string text;
  int error = readWholeFile(path, text);
  state = JsonFileState::Missing;
  if (error == ENOENT || error == ENOTDIR) return nullptr;
  if (error) {
    logMessage("Cannot read %s: %s.", path.c_str(), std::strerror(error));
    state = JsonFileState::Unreadable;
    return nullptr;
  }
  if (text.empty()) {
    logMessage("JSON file for %s is empty.", path.c_str());
    state = JsonFileState::Empty;
    return nullptr;
  }
  try {
    std::istringstream stream(text);
    nlohmann::json data = JsonReader::readValue(stream);
    stream >> std::ws;
    state = stream.eof() ? JsonFileState::Read : JsonFileState::TrailingText;
    return data;
  } catch (const nlohmann::json::exception &) {
    logMessage("Could not load JSON file for %s.", path.c_str());
    state = JsonFileState::Unparsable;
    return nullptr;
  }
}

std::vector<std::pair<std::string, std::string>> ConfigService::shaderPresetFiles(int shaderType) {
  ofDirectory directory(shaderPresetFolder(shaderType));
  directory.listDir();
  std::vector<ofFile> files = directory.getFiles();
  std::stable_sort(files.begin(), files.end(), [](const ofFile &a, const ofFile &b) {
    std::string baseA = a.getBaseName(), baseB = b.getBaseName();
    if (isWholeNumber(baseA) && isWholeNumber(baseB) && baseA.size() < 19 && baseB.size() < 19)
      return std::stoll(baseA) < std::stoll(baseB);
    return a.path() < b.path();
  });
  std::vector<std::pair<std::string, std::string>> presets;
  for (const ofFile &file : files) {
    if (file.isDirectory()) continue;
    if (file.getFileName().find(".json") == std::string::npos) continue;
    presets.emplace_back(file.getFileName(), file.getAbsolutePath());
  }
  return presets;
}

std::string ConfigService::configPath() { return formatString("%s/config.json", appDataBase().c_str()); }

void ConfigService::registerSection(Section section) {
  for (Section &existing : sections)
    if (existing.key == section.key) {
      existing = std::move(section);
      return;
    }
  sections.push_back(std::move(section));
}

nlohmann::json ConfigService::buildConfig() {
  nlohmann::json config;
  for (const Section &section : sections) config[section.key] = section.save();
  if (workspace) config[ConfigKeys::Workspace] = workspace->toJson();
  config[ConfigKeys::ConfigType] = ConfigKeys::Full;
  return config;
}

bool ConfigService::shouldStopLoading() {
  // Pasted strands and dropped files load outside a file load: they are never cut short.
  if (!loading) return false;
  if (!loadCutShort && stopRequested && stopRequested()) loadCutShort = true;
  return loadCutShort;
}

bool ConfigService::saveConfigFile(const std::string &path) {
  if (loading) return false;
  if (loadCutShort) {
    logMessage("The graph was only partly loaded: the config is left as it is.");
    return false;
  }
  std::string key = heldFileKey(path);
  auto hold = holds.find(key);
  bool wasHeld = hold != holds.end();
  if (wasHeld) {
    std::string kept, why;
    if (!keepHeldBytes(path, hold->second, kept, why)) {
      logMessage("Not saving over %s, which %s.", path.c_str(), why.c_str());
      return false;
    }
    if (!kept.empty()) {
      logMessage("%s is kept as %s, which no save replaces.", path.c_str(), kept.c_str());
      holds.erase(hold);
    }
  }
  nlohmann::json config = buildConfig();
  // The held file was never saved over: whatever was saved before, it is written now.
  if (config == lastSavedConfig && path == lastSavedPath && !wasHeld) {
    logMessage("No need to save identical config");
    return true;
  }
  if (!writeFileAtomically(path, config.dump(4, ' ', false, nlohmann::json::error_handler_t::ignore))) {
    logMessage("Problem saving config.");
    return false;
  }
  // A held file that was not there to keep is released only now: had its folder been away for
  // a moment, the write failed, and the file is still held when it is back.
  holds.erase(key);
  std::cout << "Successfully saved config" << std::endl;
  lastSavedConfig = config;
  lastSavedPath = path;
  return true;
}

void ConfigService::saveConfig() { saveConfigFile(configPath()); }

void ConfigService::autosaveConfig() {
  uint64_t frame = ofGetFrameNum();
  if (frame % 3000 != 0 || frame < 1000) return;
  // saveConfigFile records the content as saved only once it is on disk, so a failed
  // write is tried again at the next check.
  saveConfigFile(configPath());
}

bool ConfigService::loadConfigFile(const std::string &path) {
  loading = true;
  loadProblems = 0;
  loadCutShort = false;
  struct LoadingGuard {
    bool &flag;
    ~LoadingGuard() { flag = false; }
  } guard{loading};

  JsonFileState state;
  nlohmann::json data = readJsonFile(path, state);
  if (state == JsonFileState::Unreadable) {
    if (path == configPath()) keepUnreadableConfig(path);
    return false;
  }
  // A file that is not there (its folder may be away for a moment) was not read: its hold stays.
  if (state == JsonFileState::Missing) {
    logMessage("Failed to parse JSON file.");
    return false;
  }
  holds.erase(heldFileKey(path));
  if ((state == JsonFileState::Read || state == JsonFileState::TrailingText) && !data.is_object()) {
    logMessage("%s is not a JSON object. Failed to parse JSON file.", path.c_str());
    state = JsonFileState::Unparsable;
  }
  if (state == JsonFileState::Unparsable) keepBrokenConfig(path);
  if (state == JsonFileState::Empty || state == JsonFileState::Unparsable) return false;
  if (state == JsonFileState::TrailingText) {
    logMessage("Ignoring the text after the JSON value in %s.", path.c_str());
    noteLoadProblem();
  }
  // The parts of the graph the file lacks are emptied together, before the first of them loads.
  bool clearedMissing = false;
  for (const Section &section : sections) {
    if (section.clearWhenMissing && !clearedMissing) {
      for (const Section &other : sections)
        if (other.clearWhenMissing && (!data.contains(other.key) || data[other.key].is_null())) other.clearWhenMissing();
      clearedMissing = true;
    }
    applySection(data, section.key, section.errorMessage.c_str(), section.load);
    if (shouldStopLoading()) return false;
  }
  // Only our own "config.json" may name the open workspace: a workspace file opened by the
  // user is saved back to where it was opened from, whatever path it carries inside.
  if (path == configPath())
    applySection(data, ConfigKeys::Workspace, "Error loading Workspace config: ", [this](const nlohmann::json &section) {
      workspace = std::make_shared<Workspace>(section.at("name").get<std::string>(), section.at("path").get<std::string>());
      ofSetWindowTitle(workspace->name);
    });
  if (loadProblems > 0) keepBrokenConfig(path);
  ++LayoutStateService::getService()->graphLoads;
  return true;
}

void ConfigService::keepUnreadableConfig(const std::string &path) {
  // The graph starts without the file, and its first save would replace it: its bytes get a
  // second name first, else nothing is saved over them.
  std::string why, aside = keepUnreadableAside(path, why);
  if (!aside.empty()) {
    logMessage("It is kept as %s, which no save replaces.", aside.c_str());
    holds.erase(heldFileKey(path));
    return;
  }
  holds[heldFileKey(path)] = FileHold::Unreadable;
  logMessage("It cannot be kept aside (%s): nothing is saved over it until it reads or can be kept.", why.c_str());
}

void ConfigService::keepBrokenConfig(const std::string &path) {
  // The next save writes only what was applied: the whole file is copied for the user first,
  // else nothing is saved over it.
  std::string why, copy = keepBrokenCopy(path, why);
  if (!copy.empty()) {
    std::cerr << "Kept a copy of the file as it was as " << copy << std::endl;
    return;
  }
  holds[heldFileKey(path)] = FileHold::Broken;
  std::cerr << "Could not keep a copy of " << path << ": " << why << ": nothing is saved over it until a copy can be made or a load reads it again."
            << std::endl;
}

void ConfigService::loadDefaultConfig() {
  BookmarkService::getService()->startAccessing(configPath());
  loadConfigFile(configPath());
}

void ConfigService::applySection(const nlohmann::json &data, const std::string &key, const char *errorMessage,
                                 const std::function<void(const nlohmann::json &)> &apply) {
  auto it = data.find(key);
  if (it == data.end() || it->is_null()) return;
  if (!it->is_object()) {
    getService()->noteLoadProblem();
    return;
  }
  try {
    apply(*it);
  } catch (const std::exception &e) {
    std::cerr << errorMessage << e.what() << std::endl;
    getService()->noteLoadProblem();
  }
}


void ConfigService::saveWorkspace() {
  if (!workspace) {
    saveWorkspaceAs();
    return;
  }
  saveConfigFile(workspace->path);
}

void ConfigService::saveWorkspaceAs() {
  char name[64];
  std::time_t now = std::time(nullptr);
  std::strftime(name, sizeof(name), "Workspace-%m-%d-%Y.json", std::localtime(&now));
  ofSystemSaveDialog(name, "Save Workspace", workspacesFolder(), [](const ofFileDialogResult &result) {
    getService()->setWorkspaceAndSave(std::make_shared<Workspace>(result.getName(), result.getPath()));
  });
}

void ConfigService::setWorkspaceAndSave(std::shared_ptr<Workspace> newWorkspace) {
  // The file records the workspace it is, so it is current while it is written; a save that is
  // not made leaves the workspace before it current, as a failed "Save As" does.
  std::shared_ptr<Workspace> previous = std::exchange(workspace, std::move(newWorkspace));
  if (!saveConfigFile(workspace->path)) {
    logMessage("%s was not saved: the current workspace stays as it was.", workspace->path.c_str());
    workspace = std::move(previous);
    return;
  }
  ofSetWindowTitle(workspace->name);
}

void ConfigService::openWorkspaceDialog(std::function<void()> onOpened) {
  ofSystemLoadDialog("Open Workspace", false, workspacesFolder(), [onOpened](const ofFileDialogResult &result) {
    getService()->openWorkspace(std::make_shared<Workspace>(result.getName(), result.getPath()));
    if (onOpened) onOpened();
  });
}

void ConfigService::openWorkspace(std::shared_ptr<Workspace> newWorkspace) {
  // The workspace becomes current only once its file was read.
  if (!loadConfigFile(newWorkspace->path)) return;
  workspace = std::move(newWorkspace);
  ofSetWindowTitle(workspace->name);
}

void ConfigService::closeWorkspace() { workspace.reset(); }

bool ConfigService::saveStrand(const Strand &strand, const std::string &path, const std::string &previewPath) {
  return graphFiles->saveStrand(strand, path, previewPath);
}

bool ConfigService::saveShaderPreset(std::shared_ptr<Shader> shader, const std::string &name) {
  return graphFiles->saveShaderPreset(std::move(shader), name);
}

std::vector<std::string> ConfigService::loadChainerFile(const std::string &path) { return graphFiles->loadChainerFile(path); }

std::vector<std::string> ConfigService::loadStrandJson(const std::string &json) { return graphFiles->loadStrandJson(json); }
