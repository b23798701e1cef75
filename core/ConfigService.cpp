#include "core/ConfigService.h"

#include "core/AtomicFile.h"
#include "core/BookmarkService.h"
#include "core/LayoutStateService.h"
#include "core/ConfigKeys.h"
#include "core/FileNames.h"
#include "core/Formatting.h"
#include "app/StrandImport.h"
#include "core/Uuid.h"
#include "audio/AudioSourceService.h"
#include "graph/ShaderChainerService.h"
#include "core/ShaderType.h"
#include "online/StrandService.h"
#include "params/MidiService.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "JsonReader.h"
#include "ofAppRunner.h"
#include "ofFileUtils.h"
#include "ofSystemUtils.h"
#include "ofUtils.h"
#include "sources/VideoSourceService.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>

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

// A file that could not be applied whole is kept beside the original before the next save replaces it.
void keepBrokenCopy(const std::string &path) {
  std::string copy = path + ".broken-" + ofGetTimestampString("%Y%m%d-%H%M%S");
  if (ofFile::doesFileExist(copy, false)) return;
  if (ofFile::copyFromTo(path, copy, false, false))
    std::cerr << "Kept a copy of the file as it was as " << copy << std::endl;
  else
    std::cerr << "Could not keep a copy of " << path << std::endl;
}

bool isWholeNumber(const std::string &text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
} // namespace

ConfigService *ConfigService::getService() {
  static ConfigService *service = nullptr;
  if (!service) service = new ConfigService();
  return service;
}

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
  std::ifstream stream(path);
  if (!stream.is_open()) return nullptr;
  try {
    return JsonReader::readValue(stream);
  } catch (const nlohmann::json::exception &) {
    logMessage("Could not load JSON file for %s.", path.c_str());
    return 0;
  }
}

nlohmann::json ConfigService::readJsonFile(const std::string &path, JsonFileState &state) {
  std::ifstream stream(path);
  state = JsonFileState::Missing;
  if (!stream.is_open()) return nullptr;
  if (stream.peek() == std::ifstream::traits_type::eof()) {
    logMessage("JSON file for %s is empty.", path.c_str());
    state = JsonFileState::Empty;
    return nullptr;
  }
  try {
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

nlohmann::json ConfigService::buildConfig() {
  nlohmann::json config;
  config[ConfigKeys::Midi] = MidiService::getService()->config();
  config[ConfigKeys::Osc] = OscillationService::getService()->config();
  config[ConfigKeys::Shaders] = ShaderChainerService::getService()->config();
  config[ConfigKeys::Layout] = LayoutStateService::getService()->config();
  config[ConfigKeys::Sources] = VideoSourceService::getService()->config();
  config[ConfigKeys::Connections] = ShaderChainerService::getService()->connectionsConfig();
  config[ConfigKeys::Strands] = StrandService::getService()->config();
  config[ConfigKeys::Parameters] = ParameterService::getService()->config();
  config[ConfigKeys::Audio] = AudioSourceService::getService()->config();
  if (workspace) config[ConfigKeys::Workspace] = workspace->toJson();
  config[ConfigKeys::ConfigType] = ConfigKeys::Full;
  return config;
}

void ConfigService::saveConfigFile(const std::string &path) {
  if (loading) return;
  nlohmann::json config = buildConfig();
  if (config == lastSavedConfig && path == lastSavedPath) {
    logMessage("No need to save identical config");
    return;
  }
  if (!writeFileAtomically(path, config.dump(4, ' ', false, nlohmann::json::error_handler_t::ignore))) {
    logMessage("Problem saving config.");
    return;
  }
  std::cout << "Successfully saved config" << std::endl;
  lastSavedConfig = config;
  lastSavedPath = path;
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
  struct LoadingGuard {
    bool &flag;
    ~LoadingGuard() { flag = false; }
  } guard{loading};

  JsonFileState state;
  nlohmann::json data = readJsonFile(path, state);
  if (state == JsonFileState::Unparsable) keepBrokenCopy(path);
  if (state == JsonFileState::Empty || state == JsonFileState::Unparsable) return false;
  if (!data.is_object()) {
    logMessage("Failed to parse JSON file.");
    return false;
  }
  if (state == JsonFileState::TrailingText) {
    logMessage("Ignoring the text after the JSON value in %s.", path.c_str());
    noteLoadProblem();
  }
  applySection(data, ConfigKeys::Layout, "Error loading Layout config: ",
               [](const nlohmann::json &section) { LayoutStateService::getService()->loadConfig(section); });
  applySection(data, ConfigKeys::Midi, "Error loading MIDI config: ",
               [](const nlohmann::json &section) { MidiService::getService()->loadConfig(section); });
  // A file without a graph section, or with a null one, holds an empty part of the graph.
  if (!data.contains(ConfigKeys::Sources) || data[ConfigKeys::Sources].is_null())
    VideoSourceService::getService()->clear();
  if (!data.contains(ConfigKeys::Shaders) || data[ConfigKeys::Shaders].is_null())
    ShaderChainerService::getService()->clear();
  applySection(data, ConfigKeys::Sources, "Error loading Sources config: ", [](const nlohmann::json &section) {
    VideoSourceService::getService()->clear();
    VideoSourceService::getService()->loadConfig(section);
  });
  applySection(data, ConfigKeys::Shaders, "Error loading Shaders config: ", [](const nlohmann::json &section) {
    ShaderChainerService::getService()->clear();
    ShaderChainerService::getService()->loadConfig(section);
  });
  applySection(data, ConfigKeys::Connections, "Error loading Connections config: ",
               [](const nlohmann::json &section) { ShaderChainerService::getService()->loadConnections(section); });
  applySection(data, ConfigKeys::Osc, "Error loading OSC config: ",
               [](const nlohmann::json &section) { OscillationService::getService()->loadConfig(section); });
  applySection(data, ConfigKeys::Strands, "Error loading Strands config: ",
               [](const nlohmann::json &section) { StrandService::getService()->loadConfig(section); });
  applySection(data, ConfigKeys::Parameters, "Error loading Parameters config: ",
               [](const nlohmann::json &section) { ParameterService::getService()->loadConfig(section); });
  applySection(data, ConfigKeys::Audio, "Error loading Audio config: ",
               [](const nlohmann::json &section) { AudioSourceService::getService()->loadConfig(section); });
  // Only our own "config.json" may name the open workspace: a workspace file opened by the
  // user is saved back to where it was opened from, whatever path it carries inside.
  if (path == configPath())
    applySection(data, ConfigKeys::Workspace, "Error loading Workspace config: ", [this](const nlohmann::json &section) {
      workspace = std::make_shared<Workspace>(section.at("name").get<std::string>(), section.at("path").get<std::string>());
      ofSetWindowTitle(workspace->name);
    });
  // The next save writes only what was applied: keep the whole file for the user first.
  if (loadProblems > 0) keepBrokenCopy(path);
  ++LayoutStateService::getService()->graphLoads;
  return true;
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
  workspace = std::move(newWorkspace);
  saveConfigFile(workspace->path);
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
  if (!isPlainFileName(strand.name)) {
    logMessage("Cannot save a strand named \"%s\": names must not be empty, contain / or \\, or start with a dot.",
               strand.name.c_str());
    return false;
  }
  nlohmann::json shaders = nlohmann::json::object(), sources = nlohmann::json::object(),
                 connections = nlohmann::json::object();
  for (auto &connectable : strand.connectables) {
    if (!connectable) continue;
    if (connectable->connectableType() == ConnectableTypeShader)
      shaders[connectable->id()] = std::static_pointer_cast<Shader>(connectable)->serialize();
    else
      sources[connectable->id()] = std::static_pointer_cast<VideoSource>(connectable)->serialize();
  }
  for (auto &connection : strand.connections)
    if (connection) connections[connection->id] = connection->serialize();
  nlohmann::json data = {{ConfigKeys::ConfigType, ConfigKeys::Strand},
                         {ConfigKeys::Shaders, shaders},
                         {ConfigKeys::Sources, sources},
                         {ConfigKeys::Connections, connections},
                         {ConfigKeys::Parameters, ParameterService::getService()->config()},
                         {ConfigKeys::Preview, previewPath}};
  std::string text = data.dump(4, ' ', false, nlohmann::json::error_handler_t::ignore);
  logDebug("%s", text.c_str());
  if (!writeFileAtomically(path, text)) {
    logMessage("Problem saving config.");
    return false;
  }
  StrandService::getService()->registerStrand(
      std::make_shared<AvailableStrand>(strand.name, path, previewPath, generateUuid()));
  return true;
}

bool ConfigService::saveShaderPreset(std::shared_ptr<Shader> shader, const std::string &name) {
  if (!shader) return false;
  if (!isPlainFileName(name)) {
    logMessage("Cannot save a preset named \"%s\": names must not be empty, contain / or \\, or start with a dot.",
               name.c_str());
    return false;
  }
  // Start-up makes the folders of a fixed list of types only; every shader's panel offers a save.
  std::string folder = shaderPresetFolder(shader->type());
  if (!ofDirectory::doesDirectoryExist(folder, false)) ofDirectory::createDirectory(folder, false, true);
  std::string path = folder + "/" + formatString("%s.json", name.c_str());
  std::string text = shader->serialize().dump(4, ' ', false, nlohmann::json::error_handler_t::ignore);
  logDebug("%s", text.c_str());
  if (!writeFileAtomically(path, text)) {
    logMessage("Problem saving config.");
    return false;
  }
  return true;
}

std::vector<std::string> ConfigService::loadChainerFile(const std::string &path) {
  std::ifstream stream(path);
  BookmarkService::getService()->startAccessing(path);
  if (!stream.is_open()) {
    int error = errno;
    std::cerr << "Error opening file: " << path << std::endl;
    std::cerr << "Error code: " << error << " (" << std::strerror(error) << ")" << std::endl;
    return {};
  }
  nlohmann::json data;
  try {
    data = JsonReader::readValue(stream);
  } catch (const nlohmann::json::exception &) {
    logMessage("Could not load chainer file for %s.", path.c_str());
    return {};
  }
  return StrandImport(data).apply();
}

std::vector<std::string> ConfigService::loadStrandJson(const std::string &json) {
  nlohmann::json data;
  try {
    data = JsonReader::parse(json);
  } catch (const std::exception &e) {
    logMessage("Could not parse strand JSON: %s", e.what());
    return {};
  }
  if (!data.is_object()) return {};
  // Shared strands may list their elements in arrays, each carrying its own id.
  for (const auto &[key, idKey] : {std::pair{ConfigKeys::Shaders, "shaderId"}, std::pair{ConfigKeys::Sources, "id"},
                                   std::pair{ConfigKeys::Connections, "id"}}) {
    auto it = data.find(key);
    if (it == data.end() || !it->is_array()) continue;
    nlohmann::json keyed = nlohmann::json::object();
    for (auto &element : *it)
      if (element.is_object() && element.contains(idKey) && element[idKey].is_string())
        keyed[element[idKey].get<std::string>()] = element;
    *it = keyed;
  }
  return StrandImport(data, StrandImport::Origin::Outside).apply();
}
