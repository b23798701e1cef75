/*
 * Merges a parsed graph object into the running graph by rewriting the JSON first and loading it
 * afterwards. The order in apply matters: outside sources are filtered, ids renewed and MIDI
 * bindings removed before shaders and sources load, then the connections that name them. Marks
 * come last because they are matched against the parameters of loaded nodes. The two rename maps
 * filled during renewal are read again to translate those marks. A section that is absent or not
 * an object is skipped.
 */
#include "editor/StrandImport.h"

#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "core/Uuid.h"
#include "graph/ShaderChainerService.h"
#include "params/Parameter.h"
#include "params/ParameterService.h"
#include "sources/VideoSourceService.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>

namespace {
// The pointer leads into the given document, so callers edit it in place. Null covers both a
// missing key and a value of another type.
nlohmann::json *objectMember(nlohmann::json &data, const std::string &key) {
  auto it = data.find(key);
  return it != data.end() && it->is_object() ? &*it : nullptr;
}

// The Parameter objects of a node's JSON: shaders keep them under "param", sources under "settings"."param".
nlohmann::json *parametersOf(nlohmann::json &node) {
  if (!node.is_object()) return nullptr;
  if (auto *param = objectMember(node, "param")) return param;
  if (auto *settings = objectMember(node, "settings")) return objectMember(*settings, "param");
  return nullptr;
}

// Runs one loader; a bad element of a dropped or downloaded file is reported, never fatal.
template <typename Load> void guarded(const char *section, Load load) {
  // Each section has its own guard, so a throw while loading shaders still lets sources and
  // connections load.
  try {
    load();
  } catch (const std::exception &e) {
    std::cerr << "Error loading " << section << " of the strand: " << e.what() << std::endl;
  }
}
} // namespace

StrandImport::StrandImport(nlohmann::json data, Origin origin) : data(std::move(data)), origin(origin) {}

std::vector<std::string> StrandImport::apply() {
  if (!data.is_object()) return {};
  // Filtering comes before renewal, while sources and connection ends both still carry the file's
  // ids.
  if (origin == Origin::Outside) dropSourcesOutsideAppFolder();
  renewClashingIds();
  stripMidiBindings();
  std::vector<std::string> shaderIds, sourceIds;
  if (auto *shaders = objectMember(data, ConfigKeys::Shaders))
    guarded("shaders", [&] { shaderIds = ShaderChainerService::getService()->loadShaders(*shaders); });
  if (auto *sources = objectMember(data, ConfigKeys::Sources))
    guarded("sources", [&] { sourceIds = VideoSourceService::getService()->loadVideoSources(*sources); });
  if (auto *connections = objectMember(data, ConfigKeys::Connections))
    guarded("connections", [&] { ShaderChainerService::getService()->loadConnections(*connections); });
  // A loader that throws leaves its list empty, so its nodes are absent from the result and get no
  // marks.
  std::vector<std::string> ids = shaderIds;
  ids.insert(ids.end(), sourceIds.begin(), sourceIds.end());
  guarded("parameters", [&] { applyMarks(ids); });
  if (!ids.empty()) ++LayoutStateService::getService()->graphLoads;
  return ids;
}

void StrandImport::renewClashingIds() {
  auto *chainer = ShaderChainerService::getService();
  auto *sources = VideoSourceService::getService();
  for (const auto &[key, idKey] : {std::pair{ConfigKeys::Shaders, "shaderId"}, std::pair{ConfigKeys::Sources, "id"}}) {
    auto *section = objectMember(data, key);
    if (!section) continue;
    // The section is rebuilt aside because changing its keys during the walk would disturb the
    // iteration.
    nlohmann::json renewed = nlohmann::json::object();
    for (auto &[id, node] : section->items()) {
      // Ids are checked against shaders and sources alike, since a connection names its ends by id
      // alone.
      bool taken = origin == Origin::Outside || chainer->shaders.count(id) || sources->videoSourceMap.count(id);
      if (!taken) {
        renewed[id] = node;
        continue;
      }
      std::string newId = generateUuid();
      renamedNodes[id] = newId;
      renewNode(node, newId, idKey);
      renewed[newId] = node;
    }
    *section = renewed;
  }
  if (renamedNodes.empty()) return;
  // If the file links a to b and only a was taken, a gets a new id, b keeps its own, and just the
  // start of the link is rewritten.
  if (auto *connections = objectMember(data, ConfigKeys::Connections))
    for (auto &[id, connection] : connections->items()) {
      if (!connection.is_object()) continue;
      for (const char *end : {"start", "end"}) {
        auto it = connection.find(end);
        if (it == connection.end() || !it->is_string()) continue;
        auto renamed = renamedNodes.find(it->get<std::string>());
        if (renamed != renamedNodes.end()) *it = renamed->second;
      }
    }
}

void StrandImport::dropSourcesOutsideAppFolder() {
  auto *section = objectMember(data, ConfigKeys::Sources);
  if (!section) return;
  namespace fs = std::filesystem;
  fs::path base = fs::path(ConfigService::getService()->appDataBase()).lexically_normal();
  auto inside = [&](const std::string &path) {
    // With base /data/app, /data/app/clips/a.mov becomes clips/a.mov and passes. /data/app/../x
    // normalizes to /data/x, which is ../x from the base, and is refused. The base itself gives a
    // single dot and is refused too, as is a path that is not absolute.
    fs::path normal = fs::path(path).lexically_normal();
    fs::path relative = normal.lexically_relative(base);
    return normal.is_absolute() && !relative.empty() && *relative.begin() != ".." && *relative.begin() != ".";
  };
  std::set<std::string> dropped;
  for (auto &[id, node] : section->items()) {
    if (!node.is_object()) continue;
    auto path = node.find("path");
    // A source without a text path is kept, as there is no path to judge.
    if (path == node.end() || !path->is_string() || inside(path->get<std::string>())) continue;
    logMessage("Dropping source %s of a shared strand: its file %s is outside the app's folder", id.c_str(),
               path->get<std::string>().c_str());
    dropped.insert(id);
  }
  // Erasing waits until the walk is over, so the iteration stays valid.
  for (const auto &id : dropped) section->erase(id);
  if (dropped.empty()) return;
  if (auto *connections = objectMember(data, ConfigKeys::Connections)) {
    // Links that start at a dropped source are gathered first and erased afterwards for the same
    // reason.
    std::vector<std::string> broken;
    for (auto &[id, connection] : connections->items())
      if (connection.is_object() && connection.contains("start") && connection["start"].is_string() &&
          dropped.count(connection["start"].get<std::string>()))
        broken.push_back(id);
    for (const auto &id : broken) connections->erase(id);
  }
}

void StrandImport::renewNode(nlohmann::json &node, const std::string &newId, const char *idKey) {
  if (!node.is_object()) return;
  if (node.contains(idKey)) node[idKey] = newId;
  auto *parameters = parametersOf(node);
  if (!parameters) return;
  for (auto &[name, parameter] : parameters->items()) {
    if (!parameter.is_object() || !parameter.contains("paramId") || !parameter["paramId"].is_string()) continue;
    std::string fresh = makeParamId(name);
    // The old id is kept as the key so that favourites in the file, which still use it, can be
    // translated later.
    renamedParameters[parameter["paramId"].get<std::string>()] = fresh;
    parameter["paramId"] = fresh;
  }
}

void StrandImport::stripMidiBindings() {
  // This covers nodes that kept their ids as well as renewed ones; erasing an absent key does
  // nothing.
  for (const std::string &key : {ConfigKeys::Shaders, ConfigKeys::Sources}) {
    auto *section = objectMember(data, key);
    if (!section) continue;
    for (auto &[id, node] : section->items())
      if (auto *parameters = parametersOf(node))
        for (auto &[name, parameter] : parameters->items())
          if (parameter.is_object()) parameter.erase("midiDescriptor");
  }
}

void StrandImport::applyMarks(const std::vector<std::string> &nodeIds) {
  auto *parameterService = ParameterService::getService();
  auto *chainer = ShaderChainerService::getService();
  auto *sources = VideoSourceService::getService();
  // Ids are gathered from the nodes now in the graph, so a parameter the file mentions but no
  // added node has cannot be marked.
  std::set<std::string> ownParameterIds;
  for (const std::string &id : nodeIds) {
    std::shared_ptr<Connectable> node = chainer->shaders.count(id) ? std::shared_ptr<Connectable>(chainer->shaders[id])
                                                                   : sources->videoSourceForId(id);
    if (!node || !node->settingsRef()) continue;
    for (auto &parameter : node->settingsRef()->parameters)
      if (parameter) ownParameterIds.insert(parameter->paramId);
  }
  auto *marks = objectMember(data, ConfigKeys::Parameters);
  if (!marks) return;
  // An id that was not renamed comes back unchanged, so both kinds of node take the same path.
  auto rename = [&](const std::string &id, const std::map<std::string, std::string> &renamed) {
    auto it = renamed.find(id);
    return it == renamed.end() ? id : it->second;
  };
  if (auto it = marks->find(ConfigKeys::FavoriteParameters); it != marks->end() && it->is_array())
    for (auto &entry : *it) {
      if (!entry.is_object() || !entry.contains("paramId") || !entry["paramId"].is_string()) continue;
      std::string paramId = rename(entry["paramId"].get<std::string>(), renamedParameters);
      // A favourite naming a parameter outside the added nodes is ignored, even if the graph
      // already has that parameter.
      if (!ownParameterIds.count(paramId)) continue;
      if (auto parameter = parameterService->parameterForId(paramId)) parameterService->addFavorite(parameter);
    }
  if (auto it = marks->find(ConfigKeys::StageShaders); it != marks->end() && it->is_array())
    for (auto &entry : *it) {
      if (!entry.is_string()) continue;
      std::string shaderId = rename(entry.get<std::string>(), renamedNodes);
      // A stage mark likewise counts only for an id the loaders returned, compared after
      // translation to its new value.
      if (std::find(nodeIds.begin(), nodeIds.end(), shaderId) != nodeIds.end())
        parameterService->stageShaderIds.insert(shaderId);
    }
}
