/*
 * Records what ties a node to the rest of the program (its links, oscillators, favorite parameters
 * and stage mark) and puts it back later. The snapshot has to be taken while the node is still
 * linked and registered, and restored after the node is back in its registry, because relink
 * refuses a link whose ends aren't both there. The graph is compared by object rather than by id
 * alone. A remade link is found again by its ends and slots, not by its former id.
 */
#include "editor/NodeSnapshot.h"

#include "core/ConfigService.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "params/Settings.h"
#include "sources/VideoSource.h"
#include "sources/VideoSourceService.h"

namespace {
// Every Settings the node keeps in the registries: its own, its built-in effects' and, for some
// sources, more (a text source's look, a generator source's generator).
std::vector<std::shared_ptr<Settings>> nodeSettings(const std::shared_ptr<Connectable> &node) {
  if (node->connectableType() == ConnectableTypeSource)
    return std::static_pointer_cast<VideoSource>(node)->registeredSettings();
  auto shader = std::static_pointer_cast<Shader>(node);
  std::vector<std::shared_ptr<Settings>> result = {shader->settings};
  // Entries without an effect may be null and are left out.
  for (auto &effect : shader->optionalShaders)
    if (effect) result.push_back(effect->settings);
  return result;
}
} // namespace

NodeSnapshot NodeSnapshot::take(const std::shared_ptr<Connectable> &node) {
  NodeSnapshot snapshot;
  snapshot.connections = node->allConnections();
  auto oscillation = OscillationService::getService();
  auto parameterService = ParameterService::getService();
  for (auto &settings : nodeSettings(node)) {
    if (!settings) continue;
    for (auto &parameter : settings->parameters) {
      if (!parameter) continue;
      // The enabled flag is stored beside the oscillator because the object is shared, and its
      // flag may change after the snapshot.
      if (auto oscillator = oscillation->oscillatorForParameter(parameter))
        snapshot.oscillators.emplace_back(oscillator, oscillator->enabled->boolValue);
      if (parameter->favorited) snapshot.favorites.push_back(parameter);
    }
  }
  snapshot.stageShader = parameterService->isStageShader(node->id());
  return snapshot;
}

// Passes false to the relinks so that the configuration is written at most once, at the end, when
// everything is back. A caller restoring several nodes can pass save as false and save once
// itself.
void NodeSnapshot::restore(const std::shared_ptr<Connectable> &node, bool save) {
  // The relinks move no window or mark: the history keeps the windows (OutputWindowMoves), and
  // the node's own mark comes back here.
  for (auto &connection : connections) relink(connection, false);
  auto parameterService = ParameterService::getService();
  // The service is only asked to toggle, so the current state is compared first. If the mark was
  // on and is now off, one toggle restores it; if both are on, a toggle would remove it.
  if (parameterService->isStageShader(node->id()) != stageShader) parameterService->toggleStageShader(node->id());

  auto oscillation = OscillationService::getService();
  for (auto &[oscillator, on] : oscillators) {
    oscillation->addOscillator(oscillator);
    // Set after adding, so the recorded state is the one that lasts.
    oscillator->enabled->setBoolValue(on);
  }
  for (auto &parameter : favorites)
    if (!parameterService->isFavorite(parameter)) parameterService->addFavorite(parameter);
  if (save) ConfigService::getService()->saveConfig();
}

// The id alone isn't enough: another object may be registered under it. The stored pointer must be
// this very node.
bool NodeSnapshot::inGraph(const std::shared_ptr<Connectable> &node) {
  if (!node) return false;
  if (node->connectableType() == ConnectableTypeShader) {
    auto &shaders = ShaderChainerService::getService()->shaders;
    auto stored = shaders.find(node->id());
    return stored != shaders.end() && stored->second == node;
  }
  auto &sources = VideoSourceService::getService()->videoSourceMap;
  auto stored = sources.find(node->id());
  return stored != sources.end() && stored->second == node;
}

// Gives nullptr when either end is out of the graph. With two linked nodes removed, restoring the
// first skips their common link, and restoring the second brings it back if its snapshot holds the
// link.
std::shared_ptr<Connection> NodeSnapshot::relink(const std::shared_ptr<Connection> &former, bool save) {
  if (!former || !inGraph(former->start) || !inGraph(former->end)) return nullptr;
  return ShaderChainerService::getService()->remakeConnection(former->start, former->end, former->type,
                                                              former->outputSlot, former->inputSlot, save);
}

// Finds the link now standing where the former one stood, even if it is a different object with
// another id. It looks in the end's input slot, then requires the same start and output slot and
// an entry in the service's connections.
std::shared_ptr<Connection> NodeSnapshot::liveLink(const std::shared_ptr<Connection> &former) {
  if (!former || !former->end) return nullptr;
  auto input = former->end->inputs.find(former->inputSlot);
  if (input == former->end->inputs.end() || !input->second) return nullptr;
  auto link = input->second;
  if (link->start != former->start || link->outputSlot != former->outputSlot) return nullptr;
  if (!ShaderChainerService::getService()->connections.count(link->id)) return nullptr;
  return link;
}
