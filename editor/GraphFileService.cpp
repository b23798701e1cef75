/*
 * Turns parts of the graph into JSON files and JSON back into parts of the graph. Saving a strand
 * goes from strandData, which gathers nodes, links and parameters, to writeStrand, which checks
 * the name, writes the file and then lists it in the catalogue. A preset is one shader's JSON in
 * the folder of its type and gets no catalogue entry here. Both loaders end in StrandImport, whose
 * apply gives the list they return, and they return an empty list when the input cannot be read.
 */
#include "editor/GraphFileService.h"

#include "editor/StrandImport.h"
#include "AtomicFile.h"
#include "core/BookmarkService.h"
#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/FileNames.h"
#include "core/Formatting.h"
#include "core/Uuid.h"
#include "graph/ShaderChainerService.h"
#include "graph/Strand.h"
#include "JsonReader.h"
#include "ofFileUtils.h"
#include "online/StrandService.h"
#include "params/ParameterService.h"
#include "sources/VideoSourceService.h"

#include <iostream>

bool GraphFileService::saveStrand(const Strand &strand, const std::string &path, const std::string &previewPath) {
  return writeStrand(strandData(strand), strand.name, path, previewPath);
}

nlohmann::json GraphFileService::strandData(const Strand &strand) {
  // Starting as objects makes an empty strand write {} for each group, where a default JSON value
  // would write null.
  nlohmann::json shaders = nlohmann::json::object(), sources = nlohmann::json::object(),
                 connections = nlohmann::json::object();
  for (auto &connectable : strand.connectables) {
    if (!connectable) continue;
    // Whatever is not a shader is cast to VideoSource unchecked, so a third kind of connectable
    // would need its own branch. Keying by id writes a node listed twice only once.
    if (connectable->connectableType() == ConnectableTypeShader)
      shaders[connectable->id()] = std::static_pointer_cast<Shader>(connectable)->serialize();
    else
      sources[connectable->id()] = std::static_pointer_cast<VideoSource>(connectable)->serialize();
  }
  for (auto &connection : strand.connections)
    if (connection) connections[connection->id] = connection->serialize();
  return {{ConfigKeys::ConfigType, ConfigKeys::Strand},
          {ConfigKeys::Shaders, shaders},
          {ConfigKeys::Sources, sources},
          {ConfigKeys::Connections, connections},
          {ConfigKeys::Parameters, ParameterService::getService()->config()}};
}

bool GraphFileService::writeStrand(nlohmann::json data, const std::string &name, const std::string &path,
                                   const std::string &previewPath) {
  if (!isPlainFileName(name)) {
    logMessage("Cannot save a strand named \"%s\": names must not be empty, contain / or \\, or start with a dot.",
               name.c_str());
    return false;
  }
  // data is this method's own copy, so the caller's JSON does not gain the preview.
  if (!previewPath.empty()) data[ConfigKeys::Preview] = previewPath;
  // The ignore handler drops bytes that are not valid UTF-8; the default one would throw, and one
  // bad byte in a name would stop the save.
  std::string text = data.dump(4, ' ', false, nlohmann::json::error_handler_t::ignore);
  logDebug("%s", text.c_str());
  std::string why;
  if (!writeFileAtomically(path, text, &why)) {
    logMessage("Problem saving config.");
    logMessage("Could not write the strand file %s: %s", path.c_str(), why.c_str());
    return false;
  }
  // Reached only once the file is written, so a failed save adds no entry. Each save registers
  // under a fresh id, even for the same path.
  StrandService::getService()->registerStrand(std::make_shared<AvailableStrand>(name, path, previewPath, generateUuid()));
  return true;
}

bool GraphFileService::saveShaderPreset(std::shared_ptr<Shader> shader, const std::string &name) {
  if (!shader) return false;
  if (!isPlainFileName(name)) {
    logMessage("Cannot save a preset named \"%s\": names must not be empty, contain / or \\, or start with a dot.",
               name.c_str());
    return false;
  }
  // Start-up makes the folders of a fixed list of types only; every shader's panel offers a save.
  std::string folder = ConfigService::getService()->shaderPresetFolder(shader->type());
  // The false arguments take the folder as given, not relative to the data folder; the last true
  // makes missing parent folders too.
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

std::vector<std::string> GraphFileService::loadChainerFile(const std::string &path) {
  BookmarkService::getService()->startAccessing(path);
  ConfigService::JsonFileState state;
  nlohmann::json data = ConfigService::readJsonFile(path, state);
  if (state == ConfigService::JsonFileState::Missing) {
    std::cerr << "Error opening file: " << path << " (there is no such file)" << std::endl;
    return {};
  }
  // A file in the TrailingText state still counts as loaded, and its data is imported.
  if (state != ConfigService::JsonFileState::Read && state != ConfigService::JsonFileState::TrailingText) {
    logMessage("Could not load chainer file for %s.", path.c_str());
    return {};
  }
  return StrandImport(data).apply();
}

std::vector<std::string> GraphFileService::loadStrandJson(const std::string &json) {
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
    // Groups that are absent or already keyed by id pass through unchanged.
    if (it == data.end() || !it->is_array()) continue;
    // Built apart because the loop still reads the array it will replace. Sources [{"id": "a"},
    // {"id": "b"}, {}] become an object with keys "a" and "b": an element without a text id is
    // dropped, and of two with the same id the later wins.
    nlohmann::json keyed = nlohmann::json::object();
    for (auto &element : *it)
      if (element.is_object() && element.contains(idKey) && element[idKey].is_string())
        keyed[element[idKey].get<std::string>()] = element;
    *it = keyed;
  }
  return StrandImport(data, StrandImport::Origin::Outside).apply();
}
