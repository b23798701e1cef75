/*
 * Owns the node graph: the shaders by id, the connections between them, the order in which they
 * render, and their loading and saving. Each link is held three ways, in the registry and in the
 * lists of both its ends, and the methods that add or remove links keep these in step. Every
 * update repairs the registry, allocates missing frames, then starts a walk at each link that
 * leaves a source; Shader::traverseFrame carries it downstream. That walk relies on the graph
 * having no loops, which remakeConnection and insertConnectable enforce. When loading, shaders
 * must exist before the connections that name them.
 */
#include "graph/ShaderChainerService.h"

#include "core/ConfigService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "core/Uuid.h"
#include "graph/FeedbackSource.h"
#include "graph/FeedbackSourceService.h"
#include "graph/ShaderFactory.h"
#include "JsonReader.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "params/ParameterService.h"
#include "params/VideoSourceSettings.h"
#include "platform/linux/FreedMemory.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <imgui_internal.h>
#include <set>
#include <stdexcept>

const std::vector<ShaderType> ShaderChainerService::BasicTypes = {
    ShaderTypeHSB,   ShaderTypeSolidColor, ShaderTypeDoubleBlur,    ShaderTypeBlur,  ShaderTypePixel,  ShaderTypeMirror,
    ShaderTypeSixteenBit, ShaderTypePaint, ShaderTypeColorStepper, ShaderTypeOnOff, ShaderTypeOutline};
const std::vector<ShaderType> ShaderChainerService::MixTypes = {
    ShaderTypeBlend,        ShaderTypePieSplit,    ShaderTypeOverlay,   ShaderTypeSwitcher,
    ShaderTypeColorSwap,    ShaderTypeMix,         ShaderTypeMultiMix,  ShaderTypeSlidingFrame,
    ShaderTypeStaticFrame,  ShaderTypeFeedback,    ShaderTypeCircleMix, ShaderTypeStage};
const std::vector<ShaderType> ShaderChainerService::FilterTypes = {
    ShaderTypeCubify,     ShaderTypeCanny,      ShaderTypeStellar,  ShaderTypeStrangeScreen, ShaderTypeComicbook,
    ShaderTypeGameboy,    ShaderTypeGlitch,     ShaderTypeStrawberryWine, ShaderTypeRainbowRotator,
    ShaderTypeRGBShift,   ShaderTypeAscii,      ShaderTypeDither,   ShaderTypeSobel,    ShaderTypeColorPass,
    ShaderTypeHalfTone,   ShaderTypeCrosshatch, ShaderTypeCircleBlur, ShaderTypeVHS,    ShaderTypeOldTV,
    ShaderTypeRetroPC,    ShaderTypeOneBitDither};
const std::vector<ShaderType> ShaderChainerService::TransformTypes = {
    ShaderTypeSnowfall, ShaderTypeTransform,    ShaderTypeRotate, ShaderTypeBounce, ShaderTypeCirclePath,
    ShaderTypeWobble,   ShaderTypeTriple,       ShaderTypeFishEye, ShaderTypeTile,  ShaderTypeKaleidoscope,
    ShaderTypeSlider,   ShaderTypeLiquid,       ShaderTypeSwirl,  ShaderTypeWindows};
const std::vector<ShaderType> ShaderChainerService::MaskTypes = {ShaderTypeMask, ShaderTypeTextureMask,
                                                                 ShaderTypeLumaMaskMaker, ShaderTypeColorKeyMaskMaker};
const std::vector<ShaderType> ShaderChainerService::GlitchTypes = {
    ShaderTypeGlitch,      ShaderTypeGlitchRGB, ShaderTypePixelPlay, ShaderTypeGlitchDigital,
    ShaderTypeGlitchAudio, ShaderTypeWeb,       ShaderTypeScratchy,  ShaderTypeAutotangent};
// Each type here must also stand in one of the category lists, because setup looks its entry up
// among those made from them.
const std::vector<ShaderType> ShaderChainerService::DefaultFavoriteTypes = {
    ShaderTypeBlend,  ShaderTypeTransform, ShaderTypeFeedback,   ShaderTypeRotate, ShaderTypeKaleidoscope,
    ShaderTypeMirror, ShaderTypeHSB,       ShaderTypeVHS,        ShaderTypeSixteenBit, ShaderTypePixel,
    ShaderTypeAutotangent};

namespace {
// A connection of a loaded section whose ends were not both found.
struct PendingConnection {
  // Decides whether startId is looked up among the shaders or among the source nodes.
  ConnectionType type;
  std::string startId;
  // Looked up among the shaders only, so a loaded link ends at a shader.
  std::string endId;
  int inputSlot;
  int outputSlot;
};

void saveConfig() { ConfigService::getService()->saveConfig(); }

// The first source above a node, as Connectable::upstreamOfType finds it, keeping what was found
// above every node passed so that the nodes below it need not walk there again.
std::shared_ptr<Connectable> sourceAbove(Connectable &node, std::map<Connectable *, std::shared_ptr<Connectable>> &found) {
  auto known = found.find(&node);
  // A stored null is an answer too: it means that no source was found above that node.
  if (known != found.end()) return known->second;
  // Met again on another way down from the same node (a diamond), it adds nothing.
  found[&node] = nullptr;
  std::shared_ptr<Connectable> source;
  // Slots are visited in ascending order and the first source found wins, so slot 0's chain takes
  // precedence over slot 1's.
  for (auto &[slot, connection] : node.inputs) {
    if (!connection || !connection->start) continue;
    auto start = connection->start;
    source = start->connectableType() == ConnectableTypeSource ? start : sourceAbove(*start, found);
    if (source) break;
  }
  found[&node] = source;
  return source;
}

// The Settings a shader keeps in the Parameter and oscillator registries while it is in the
// graph: its own and its built-in effects'.
std::vector<std::shared_ptr<Settings>> registeredSettings(Shader &shader) {
  std::vector<std::shared_ptr<Settings>> result = {shader.settings};
  for (auto &effect : shader.optionalShaders)
    if (effect) result.push_back(effect->settings);
  return result;
}
} // namespace

ShaderChainerService::~ShaderChainerService() {
  // Connections and nodes hold shared pointers to each other. Unless the ends are cut, these
  // cycles would keep both alive after the service is gone.
  auto cut = [](const std::shared_ptr<Connection> &connection) {
    if (!connection) return;
    connection->start = nullptr;
    connection->end = nullptr;
  };
  for (auto &[id, connection] : connections) cut(connection);
  for (auto &[id, shader] : shaders) {
    // Also covers links that a node still lists although the registry no longer has them.
    for (auto &connection : shader->allConnections()) cut(connection);
    shader->inputs.clear();
    shader->outputs.clear();
  }
}

// ---- Registry ----

std::shared_ptr<Shader> ShaderChainerService::makeShader(ShaderType type) {
  auto shader = shaderForType(type, generateUuid(), 0);
  addShader(shader);
  return shader;
}

// Puts a new or returning shader into the graph: gives it a ring, registers its parameters and
// stores it under its id. An object that already holds the id loses its links first, since the map
// can keep only one.
void ShaderChainerService::addShader(std::shared_ptr<Shader> shader) {
  if (!shader) {
    logMessage("Tried to add a null Shader");
    return;
  }
  auto stored = shaders.find(shader->shaderId);
  if (stored != shaders.end()) {
    logMessage("Reregistering Shader %s", shader->shaderId.c_str());
    // Another object under the same id leaves the graph first, so it stops rendering.
    auto old = stored->second;
    if (old && old != shader) {
      removeConnectionsForConnectable(old);
      if (selectedConnectable == old) selectedConnectable = nullptr;
    }
  }
  auto settings = std::make_shared<VideoSourceSettings>(generateUuid(), 0);
  // Each addition makes a new ring, as removeShader drops the old one. It starts with default
  // settings, which remakeConnection replaces once a source feeds the node.
  shader->feedbackDestination = std::make_shared<FeedbackSource>(shader->shaderId, settings);
  FeedbackSourceService::getService()->registerFeedbackSource(shader->feedbackDestination);
  // A workspace being loaded gets its frames at its first render: two output-sized frames per
  // node would otherwise hold gigabytes of a large workspace before anything draws. Its built-in
  // effects wait for their panel (none is on before): eight more shaders per node would be most
  // of the load's time and memory.
  if (!ConfigService::getService()->loading) {
    shader->allocateFrames();
    shader->populateOptionalShaders();
  }
  // A node that comes back (undo, redo) returns to the registries it left.
  for (auto &settings : registeredSettings(*shader)) settings->registerParameters();
  shader->settings->selector->setValue(static_cast<float>(shader->type()));
  shaders[shader->shaderId] = shader;
  saveConfig();
}

// Undoes what addShader set up and detaches the node from everything that refers to it. The object
// itself may live on in its holders. clear passes false for eraseFromMap because it is iterating
// over the map and erases the entry through its own iterator.
void ShaderChainerService::removeShader(std::shared_ptr<Shader> shader, bool eraseFromMap) {
  if (!shader) return;
  // Only the registered object itself: an undo step may hold an object that another one
  // has since replaced under the same id, and that one must stay untouched.
  auto stored = shaders.find(shader->shaderId);
  if (stored == shaders.end() || stored->second != shader) {
    logMessage("Tried to remove Shader %s, but it doesn't exist", shader->shaderId.c_str());
    return;
  }
  if (shader->feedbackDestination) {
    // Only unregisters the ring. A feedback effect that still holds it reads from the default ring
    // from now on, since its frames are gone.
    FeedbackSourceService::getService()->removeFeedbackSource(shader->feedbackDestination->id);
    shader->feedbackDestination = nullptr;
  } else {
    logMessage("Warning: Shader %s (%s) did not have a feedbackDestination pointer during removal.",
               shader->name().c_str(), shader->shaderId.c_str());
  }
  sourceNodes()->releaseOutputWindow(shader);
  // A feedback effect leaving the graph stops the ring it read from being written.
  FeedbackSourceService::getService()->removeConsumer(shader->shaderId);
  for (auto &settings : registeredSettings(*shader)) settings->unregisterParameters();
  removeConnectionsForConnectable(shader);
  auto parameterService = ParameterService::getService();
  for (auto &parameter : shader->settings->parameters)
    if (parameter && parameter->favorited) parameterService->removeFavorite(parameter);
  // An undo step may keep the node for long: its buffers go, and addShader or the next render
  // makes them again.
  releaseFrames(shader);
  if (eraseFromMap) shaders.erase(shader->shaderId);
  if (selectedConnectable == shader) selectedConnectable = nullptr;
  parameterService->removeStageShader(shader->shaderId);
  saveConfig();
}

// While a GUI frame is being built, its draw lists may already refer to the node's textures by id.
// Deleting them now would leave those ids dangling when the GUI is drawn, so the node waits in a
// list for guiRendered.
void ShaderChainerService::releaseFrames(std::shared_ptr<Connectable> node) {
  ImGuiContext *gui = ImGui::GetCurrentContext();
  if (gui && gui->WithinFrameScope) {
    framesAwaitingRender.push_back(std::move(node));
    return;
  }
  node->releaseFrames();
  framesReleased = true;
}

void ShaderChainerService::guiRendered() {
  // The list is taken over and then cleared explicitly, because a moved-from vector has no
  // guaranteed content.
  auto nodes = std::move(framesAwaitingRender);
  framesAwaitingRender.clear();
  for (auto &node : nodes) {
    const std::string id = node->id();
    auto shader = shaders.find(id);
    // A node may have returned to the graph while it waited, for example through undo. Its buffers
    // are in use again and must stay. Comparing the object and not only the id lets a replaced
    // node under the same id still be released.
    bool back = node->connectableType() == ConnectableTypeShader
                    ? shader != shaders.end() && shader->second == node
                    : sourceNodes()->sourceNodeForId(id) == node;
    if (back) continue;
    node->releaseFrames();
    framesReleased = true;
  }
}

void ShaderChainerService::clear() {
  // Each removal would save the whole configuration: quadratic in the size of the graph.
  auto *config = ConfigService::getService();
  bool wasLoading = config->loading;
  config->loading = true;
  for (auto entry = shaders.begin(); entry != shaders.end();) {
    // The argument is passed by value, so the shader survives the removal of its own map entry on
    // the next line.
    removeShader(entry->second, false);
    entry = shaders.erase(entry);
  }
  shaders.clear();
  connections.clear();
  selectedConnectable = nullptr;
  config->loading = wasLoading;
  saveConfig();
  // Sent last, so that observers see an empty graph with the loading flag restored.
  clearSubject.notify();
}

std::shared_ptr<Shader> ShaderChainerService::shaderForId(const std::string &id) {
  auto found = shaders.find(id);
  if (found == shaders.end()) {
    logMessage("Tried to get Shader %s, but it doesn't exist", id.c_str());
    return nullptr;
  }
  return found->second;
}

std::vector<std::shared_ptr<Shader>> ShaderChainerService::allShaders() {
  std::vector<std::shared_ptr<Shader>> result;
  for (auto &[id, shader] : shaders) result.push_back(shader);
  // Stamps count whole seconds, and std::sort does not keep equal elements in place, so nodes made
  // within the same second come in no particular order.
  std::sort(result.begin(), result.end(),
            [](const auto &a, const auto &b) { return a->creationStamp < b->creationStamp; });
  return result;
}

std::vector<std::shared_ptr<Connection>> ShaderChainerService::allConnections() {
  std::vector<std::shared_ptr<Connection>> result;
  for (auto &[id, connection] : connections) result.push_back(connection);
  return result;
}

void ShaderChainerService::selectConnectable(std::shared_ptr<Connectable> connectable) {
  selectedConnectable = std::move(connectable);
}

void ShaderChainerService::deselectConnectable() { selectedConnectable = nullptr; }

bool ShaderChainerService::isTerminal(std::shared_ptr<Connectable> connectable) {
  auto &outputs = connectable->outputs;
  // A node whose only output entry is the auxiliary slot still counts as the end of its chain.
  return outputs.empty() || (outputs.size() == 1 && outputs.begin()->first == auxOutputSlot);
}

bool ShaderChainerService::isShaderOfType(std::shared_ptr<Connectable> connectable, ShaderType type) {
  return connectable && connectable->connectableType() == ConnectableTypeShader &&
         std::static_pointer_cast<Shader>(connectable)->type() == type;
}

bool ShaderChainerService::hasInputs(std::shared_ptr<Connectable> connectable) {
  return !connectable->inputs.empty();
}

// Follows the outputs depth first. Each branch overwrites the result of the one before, so at a
// fork the last link of the highest slot decides.
std::shared_ptr<Shader> ShaderChainerService::lastShaderInChain(std::shared_ptr<Shader> shader) {
  // The nodes of the current path: links made outside makeConnection could close a loop.
  std::set<Shader *> path;
  std::function<std::shared_ptr<Shader>(std::shared_ptr<Shader>)> walk = [&](std::shared_ptr<Shader> node) {
    auto result = node;
    path.insert(node.get());
    for (auto &[slot, list] : node->outputs)
      for (auto &connection : list)
        if (connection && connection->end && connection->end->connectableType() == ConnectableTypeShader &&
            !path.count(static_cast<Shader *>(connection->end.get())))
          result = walk(std::static_pointer_cast<Shader>(connection->end));
    // The set holds only the current path. Taking the node out again lets another branch pass
    // through it, while a link back into the path is still refused.
    path.erase(node.get());
    return result;
  };
  return shader ? walk(shader) : shader;
}

// ---- Connections ----

std::shared_ptr<Connection> ShaderChainerService::makeConnection(std::shared_ptr<Connectable> start,
                                                                 std::shared_ptr<Connectable> end,
                                                                 ConnectionType type, int outputSlot, int inputSlot,
                                                                 bool save) {
  // Saving is held back here so that the stage and window changes below are covered by the one
  // save at the end.
  auto connection = remakeConnection(start, end, type, outputSlot, inputSlot, false);
  if (!connection) return nullptr;
  auto parameterService = ParameterService::getService();
  if (parameterService->isStageShader(start->id())) {
    // Moves the stage mark from the start to the end, so the stage goes on showing the tail of the
    // extended chain.
    parameterService->toggleStageShader(start->id());
    parameterService->toggleStageShader(end->id());
  }
  // An output window on the start follows the chain to its new end.
  SourceNodes *sources = sourceNodes();
  if (sources->hasOutputWindow(start) && LayoutStateService::getService()->outputWindowUpdatesAutomatically)
    sources->moveOutputWindow(start, end);
  if (save) saveConfig();
  return connection;
}

// Creates the link and records it in both ends and the registry, without touching stage marks or
// output windows as makeConnection does. It returns null, with the graph unchanged, when an end is
// missing or the link would close a loop.
std::shared_ptr<Connection> ShaderChainerService::remakeConnection(std::shared_ptr<Connectable> start,
                                                                   std::shared_ptr<Connectable> end,
                                                                   ConnectionType type, int outputSlot, int inputSlot,
                                                                   bool save) {
  if (!start || !end) {
    logMessage("Tried to connect a missing node");
    return nullptr;
  }
  // The render walk follows links downstream; a loop would never end.
  if (end->reaches(start)) {
    logMessage("Refusing connection from %s to %s: it would close a loop", start->id().c_str(), end->id().c_str());
    return nullptr;
  }
  // An input slot holds a single link while an output slot holds a list, so only the input side
  // has to be vacated.
  auto occupied = end->inputs.find(inputSlot);
  if (occupied != end->inputs.end()) {
    logDebug("Breaking Connection");
    auto old = occupied->second;
    if (old) {
      removeConnection(old->id);
      // Also when the registry had already lost it: its start must not keep feeding this slot.
      end->removeConnection(old);
    }
    end->inputs.erase(inputSlot);
  }
  auto connection = std::make_shared<Connection>(start, end, type, outputSlot, inputSlot);
  start->outputs[outputSlot].push_back(connection);
  end->inputs[inputSlot] = connection;
  connections[connection->id] = connection;
  // The node's ring takes over the settings of the source above the new start. While a file is
  // loading this is skipped, and loadConnections does it for all nodes at the end.
  if (end->connectableType() == ConnectableTypeShader && !loadingConnections) {
    auto shader = std::static_pointer_cast<Shader>(end);
    if (shader->feedbackDestination) shader->feedbackDestination->settings = start->sourceSettings();
  }
  if (save) saveConfig();
  return connection;
}

void ShaderChainerService::removeConnection(const std::string &id) {
  auto found = connections.find(id);
  if (found == connections.end()) {
    logMessage("Connection %s not found", id.c_str());
    return;
  }
  // Holds the connection while its ends drop their references to it, so it outlives the calls
  // below.
  auto connection = found->second;
  if (!connection) {
    logMessage("Removing null Connection");
    connections.erase(found);
    return;
  }
  if (connection->start) connection->start->removeConnection(connection);
  else if (connection->end) connection->end->removeConnection(connection);
  connections.erase(found);
  saveConfig();
}

void ShaderChainerService::removeConnectionsForConnectable(std::shared_ptr<Connectable> connectable) {
  for (auto &connection : connectable->allConnections()) removeConnection(connection->id);
  saveConfig();
}

// Places node between start and everything that the given output slot feeds. If A feeds B and C,
// inserting N gives A to N, N to B and N to C. The new downstream links leave from output 0 and
// keep the input slots of the old ones.
void ShaderChainerService::insertConnectable(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> node,
                                             int outputSlot) {
  if (!start->hasOutputAtSlot(outputSlot))
    throw std::invalid_argument("No existing connection at the specified slot to insert into.");
  auto previous = start->outputs[outputSlot];
  // Checked before anything is changed, so a refusal leaves the old links whole. The node must not
  // lead to start, and none of the present ends may lead to the node.
  bool loop = node == start || node->reaches(start);
  for (auto &connection : previous)
    if (connection && connection->end && connection->end->reaches(node)) loop = true;
  if (loop) {
    logMessage("Refusing to insert %s after %s: it would close a loop", node->id().c_str(), start->id().c_str());
    return;
  }
  // The old links are taken out of the start and the registry here; their entries at the far ends
  // are overwritten in the loop below.
  start->outputs.erase(outputSlot);
  for (auto &connection : previous)
    if (connection) connections.erase(connection->id);
  for (auto &old : previous) {
    if (!old) continue;
    // Every old link runs through this call, yet only one link into the node remains: each later
    // one finds input slot 0 occupied and replaces the link made before it.
    makeConnection(start, node, old->type, outputSlot, 0, false);
    // The type follows the kind of the inserted node, since that is now the start of the link.
    ConnectionType type = node->connectableType() == ConnectableTypeSource ? ConnectionTypeSource : ConnectionTypeShader;
    auto connection = std::make_shared<Connection>(node, old->end, type, 0, old->inputSlot);
    node->outputs[0].push_back(connection);
    old->end->inputs[old->inputSlot] = connection;
    connections[connection->id] = connection;
  }
}

// Rebuilds the links of one node on another with the same slots. Input links are added beside the
// old ones, so from stays connected upstream until it is removed; output links are replaced,
// because the input slots they end in hold only one link.
void ShaderChainerService::transferConnections(std::shared_ptr<Connectable> from, std::shared_ptr<Connectable> to) {
  auto inputs = from->inputs;
  for (auto &[slot, connection] : inputs)
    if (connection)
      remakeConnection(connection->start, to, connection->type, connection->outputSlot, connection->inputSlot, true);
  // Gathered first: each remake breaks the old link at its far end, which changes the output lists
  // that are being read here.
  std::vector<std::pair<int, std::shared_ptr<Connection>>> outgoing;
  for (auto &[slot, list] : from->outputs)
    for (auto &connection : list)
      if (connection) outgoing.emplace_back(slot, connection);
  for (auto &[slot, connection] : outgoing) {
    bool fromShader = connection->start && connection->start->connectableType() == ConnectableTypeShader;
    remakeConnection(to, connection->end, fromShader ? ConnectionTypeShader : ConnectionTypeSource, slot,
                     connection->inputSlot, true);
  }
}

// Collects all that is linked to the node, walking upstream and downstream from each node it
// meets. Nodes are remembered by object and links by id, so a link seen from both its ends is
// listed once.
Strand ShaderChainerService::strandForConnectable(std::shared_ptr<Connectable> connectable) {
  Strand strand;
  std::set<std::shared_ptr<Connectable>> visited;
  std::set<std::string> collected;
  std::function<void(std::shared_ptr<Connectable>)> visit = [&](std::shared_ptr<Connectable> node) {
    if (!node || !visited.insert(node).second) return;
    strand.connectables.push_back(node);
    auto follow = [&](const std::shared_ptr<Connection> &connection, const std::shared_ptr<Connectable> &next) {
      // The link is recorded even when its other end was visited before; visit then returns at
      // once. Diamonds therefore keep all their links.
      if (!connection || !collected.insert(connection->id).second) return;
      strand.connections.push_back(connection);
      visit(next);
    };
    for (auto &[slot, connection] : node->inputs)
      if (connection) follow(connection, connection->start);
    for (auto &[slot, list] : node->outputs)
      for (auto &connection : list)
        if (connection) follow(connection, connection->end);
  };
  visit(connectable);
  strand.name = Strand::strandName(strand.connectables);
  return strand;
}

// ---- Rendering ----

void ShaderChainerService::addRandomChain(const std::vector<std::shared_ptr<AvailableVideoSourceShader>> &generators,
                                          const std::vector<std::shared_ptr<AvailableShader>> &effects, float x,
                                          float y) {
  // twoIndexes draws until the two numbers differ, which would loop forever with a single entry.
  if (generators.size() < 2 || effects.size() < 2) return;
  auto twoIndexes = [](size_t count) {
    size_t first = size_t(std::rand()) % count, second = first;
    while (second == first) second = size_t(std::rand()) % count;
    return std::pair{first, second};
  };
  // Two different generators and two different effects feed one blend. With x and y at 0 the
  // generators stand at (0, 0) and (0, 1200), the effects at x = 900 beside them, and the blend at
  // (1800, 600), halfway between the rows.
  auto [g1, g2] = twoIndexes(generators.size());
  auto [e1, e2] = twoIndexes(effects.size());
  auto place = [](const std::shared_ptr<Shader> &shader, float px, float py) {
    if (!shader) return;
    shader->settings->x->setValue(px);
    shader->settings->y->setValue(py);
  };
  auto firstSource = sourceNodes()->addGeneratorSource(*generators[g1], x, y);
  auto secondSource = sourceNodes()->addGeneratorSource(*generators[g2], x, y + 1200);
  auto firstEffect = makeShader(ShaderType(effects[e1]->type));
  place(firstEffect, x + 900, y);
  auto secondEffect = makeShader(ShaderType(effects[e2]->type));
  place(secondEffect, x + 900, y + 1200);
  auto blend = makeShader(ShaderTypeBlend);
  place(blend, x + 1800, y + 600);
  auto connect = [&](std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end, ConnectionType type,
                     int inputSlot) {
    // A node that could not be made is left out, and the rest of the chain is still linked.
    if (start && end) makeConnection(start, end, type, 0, inputSlot, false);
  };
  connect(firstSource, firstEffect, ConnectionTypeSource, 0);
  connect(secondSource, secondEffect, ConnectionTypeSource, 0);
  connect(firstEffect, blend, ConnectionTypeShader, 0);
  connect(secondEffect, blend, ConnectionTypeShader, 1);
}

// Copies nodes in two passes, because a link can be rebuilt only when the copies of both its ends
// exist. The returned list holds only the copies that could be made.
std::vector<std::shared_ptr<Connectable>>
ShaderChainerService::pasteConnectables(std::vector<std::shared_ptr<Connectable>> connectables) {
  std::map<std::shared_ptr<Connectable>, std::shared_ptr<Connectable>> copies;
  std::vector<std::shared_ptr<Connectable>> result;
  for (auto &connectable : connectables) {
    if (connectable && connectable->connectableType() == ConnectableTypeSource) {
      if (auto copy = sourceNodes()->pasteSourceNode(connectable)) {
        copies[connectable] = copy;
        result.push_back(copy);
      }
      continue;
    }
    // Null entries and nodes that are neither source nor shader are left out of the copies, and
    // the second pass skips them for that reason.
    if (!connectable || connectable->connectableType() != ConnectableTypeShader) continue;
    auto original = std::static_pointer_cast<Shader>(connectable);
    auto copy = makeShader(original->type());
    if (!copy) continue;
    copy->settings->x->setValue(original->settings->x->value);
    copy->settings->y->setValue(original->settings->y->value);
    copyParameterValues(copy->settings, original->settings);
    copies[connectable] = copy;
    result.push_back(copy);
  }
  for (auto &connectable : connectables) {
    auto copy = copies.find(connectable);
    if (copy == copies.end()) continue;
    for (auto &[slot, connection] : connectable->inputs) {
      if (!connection) continue;
      auto startCopy = copies.find(connection->start);
      // A start outside the pasted set feeds the copy directly. Pasting B alone from A to B gives
      // a second link from A to the copy; pasting both gives a separate pair. Since only inputs
      // are followed, nodes below the set are not rewired.
      auto start = startCopy != copies.end() ? startCopy->second : connection->start;
      remakeConnection(start, copy->second, connection->type, connection->outputSlot, slot, true);
    }
  }
  return result;
}

void ShaderChainerService::copyParameterValues(std::shared_ptr<Settings> copy, std::shared_ptr<Settings> original) {
  if (!copy || !original) return;
  // Parameters are matched by position, so both settings should list them in the same order, as
  // two nodes of one type do. The shorter list sets the limit.
  size_t count = std::min(copy->parameters.size(), original->parameters.size());
  for (size_t i = 0; i < count; i++) {
    auto &to = copy->parameters[i];
    auto &from = original->parameters[i];
    if (!to || !from) continue;
    to->value = from->value;
    to->intValue = from->intValue;
    to->boolValue = from->boolValue;
    to->settingsName = from->settingsName;
    // A copy is a new node: its own colour object (editing one must not recolour the other),
    // no MIDI binding, and a favourite only when the registry holds it as one.
    if (to->color && from->color) *to->color = *from->color;
    to->favorited = ParameterService::getService()->isFavorite(to);
  }
}

// The order matters: the replacement takes over links and window while the old node still has
// them, and the stage mark is read before removeShader drops it. If the new type cannot be built,
// the old node stays untouched.
std::shared_ptr<Shader> ShaderChainerService::replaceShader(std::shared_ptr<Shader> shader, ShaderType type) {
  auto replacement = makeShader(type);
  if (!replacement) return nullptr;
  transferConnections(shader, replacement);
  // A window on the old effect shows the new one in its place, and the stage shows it too.
  sourceNodes()->moveOutputWindow(shader, replacement);
  auto parameterService = ParameterService::getService();
  bool marked = parameterService->isStageShader(shader->shaderId);
  removeShader(shader);
  if (marked) parameterService->toggleStageShader(replacement->shaderId);
  return replacement;
}

// Runs one render pass: frees memory, drops broken links, allocates missing canvases, walks each
// chain from its source, then empties canvases the walk missed. renderStopped is asked between the
// steps, and a stopped pass returns without counting as finished.
void ShaderChainerService::update() {
  // A frame later, once the GL has let go of what the removed nodes' last frame used.
  if (framesReleased) {
    framesReleased = false;
    returnFreedMemoryToSystem();
  }
  // Ids are collected and erased after the loop, because erasing an entry during the iteration
  // would invalidate the iterator in use.
  std::vector<std::string> bad;
  std::vector<std::shared_ptr<Connection>> heads;
  for (auto &[id, connection] : connections) {
    if (!connection) {
      bad.push_back(id);
    } else if (!connection->start || !connection->end) {
      logMessage("Bad connection found, deleting - %s", id.c_str());
      // The node it still names lets go of it too, or the two would keep each other alive.
      auto node = connection->start ? connection->start : connection->end;
      node->removeConnection(connection);
      bad.push_back(id);
    } else if (connection->type == ConnectionTypeSource) {
      // Links that leave a source are where the walk begins. They are kept in a separate list, so
      // the registry may change while they are being processed.
      heads.push_back(connection);
    }
  }
  for (auto &id : bad) connections.erase(id);
  // Nodes of a loaded workspace render for the first time.
  for (auto &[id, shader] : shaders) {
    if (shader->canvas->isAllocated()) continue;
    // Allocation can be cut short as well. Canvases that were not reached are still unallocated
    // and are picked up by the next update.
    if (renderStopped()) return;
    shader->allocateFrames();
  }

  // Must precede the walk: nodes stamped in the previous pass would otherwise be taken as already
  // rendered and be skipped.
  Shader::beginRenderPass();
  for (auto &connection : heads) {
    if (renderStopped()) return;
    // A source in another input slot does not start a walk; the node it feeds is rendered when its
    // input 0 is reached.
    if (connection->inputSlot != 0) continue;
    if (connection->start->connectableType() != ConnectableTypeSource ||
        connection->end->connectableType() != ConnectableTypeShader) {
      removeConnection(connection->id);
      continue;
    }
    auto shader = std::static_pointer_cast<Shader>(connection->end);
    // Set on the first shader only; traverseFrame hands the flag down from node to node.
    shader->sourceInactive = !connection->start->active;
    shader->traverseFrame(connection->start->frame(), 0);
  }
  // A mixer whose first input lost its chain (a node above it deleted, a link broken) shows an
  // empty frame, as a node without input does, not the last picture of what fed it. Not after a
  // walk cut short: the nodes it did not reach still hold their last picture.
  if (renderStopped()) return;
  for (auto &[id, shader] : shaders) shader->clearStalePicture();
  rendersFinished++;
}

void ShaderChainerService::updateShaderPreviews(std::shared_ptr<ofFbo> frame) {
  // Drawing needs a current GL context, so without one the call does nothing.
  if (!frame || !glfwGetCurrentContext()) return;
  // Made here when the catalogue was set up without a GL context.
  if (!previewInputFbo) {
    previewInputFbo = std::make_shared<ofFbo>();
    previewInputFbo->allocate(AvailableShader::PreviewWidth, AvailableShader::PreviewHeight, GL_RGBA);
  }
  previewInputFbo->begin();
  // Scaled to preview size once, after which all node entries share the same small input.
  frame->draw(0, 0, AvailableShader::PreviewWidth, AvailableShader::PreviewHeight);
  previewInputFbo->end();
  for (auto &[type, entry] : nodeAvailableShadersByType)
    if (entry) entry->setInputFrame(previewInputFbo);
}

// ---- Factory ----

std::shared_ptr<Shader> ShaderChainerService::shaderForType(ShaderType type, std::string shaderId,
                                                            nlohmann::json config) {
  // As an unsigned number a negative type from a file becomes very large, -1 for example
  // 4294967295, and fails the range check together with types that are too high.
  auto number = static_cast<uint32_t>(type);
  if (number >= static_cast<uint32_t>(ShaderTypeCount) || number == ShaderTypeNone ||
      number == ShaderTypeUnknown51 || number == ShaderTypeUnknown65 || number == ShaderTypeUnknown70 ||
      number == ShaderTypeSpiralWhirlpool || number == ShaderTypeUnknown145)
    return nullptr;
  auto &rows = shaderFactoryRows();
  auto row = rows.find(type);
  if (row == rows.end()) {
    logMessage("No shader class for %s (%d) yet", shaderTypeName(type).c_str(), static_cast<int>(type));
    return nullptr;
  }
  // The row's function builds the shader from the id and the JSON. New nodes pass a null or zero
  // config, loaded ones their saved entry.
  return row->second(shaderId, config);
}

// ---- Persistence ----

nlohmann::json ShaderChainerService::config() {
  // An object even when empty: loading an empty graph must empty the current one.
  nlohmann::json section = nlohmann::json::object();
  for (auto &[id, shader] : shaders) {
    if (!shader) continue;
    // Each entry is stored under its shader id, which loadShaders uses again as the id of the node
    // it makes, so saved connections still find their ends.
    nlohmann::json j = shader->serialize();
    if (j.is_object()) section[id] = j;
  }
  return section;
}

void ShaderChainerService::loadConfig(nlohmann::json data) { loadShaders(data); }

// Returns the ids of the shaders that loaded completely. Entries whose type the factory cannot
// build are passed over without being counted as a load problem.
std::vector<std::string> ShaderChainerService::loadShaders(nlohmann::json data) {
  std::vector<std::string> ids;
  // Entry by entry: one damaged shader is skipped and reported, the others load.
  for (auto &[id, j] : data.items()) {
    if (ConfigService::getService()->shouldStopLoading()) break;
    std::shared_ptr<Shader> shader;
    try {
      shader = shaderForType(static_cast<ShaderType>(JsonReader::unsignedField(j, "shaderType")), id, j);
      if (!shader) continue;
      // Added before its values are read, so the parameters are already registered when load fills
      // them in.
      addShader(shader);
      if (j.contains("x") && j.contains("y") && j["x"].is_number() && j["y"].is_number()) {
        shader->settings->x->value = JsonReader::floatValue(j["x"]);
        shader->settings->y->value = JsonReader::floatValue(j["y"]);
      }
      shader->settings->load(j);
      ids.push_back(id);
    } catch (const std::exception &e) {
      logMessage("Skipping shader %s: %s", id.c_str(), e.what());
      ConfigService::getService()->noteLoadProblem();
      // If loading fails after the shader was added, it is taken out again. The identity check
      // spares a different object that is stored under the same id.
      if (shader && shaders.count(id) && shaders[id] == shader) removeShader(shader);
    }
  }
  return ids;
}

nlohmann::json ShaderChainerService::connectionsConfig() {
  nlohmann::json section = nlohmann::json::object();
  for (auto &[id, connection] : connections)
    if (connection) section[id] = connection->serialize();
  return section;
}

std::shared_ptr<Connectable> ShaderChainerService::startForConnection(ConnectionType type, const std::string &id) {
  if (type == ConnectionTypeShader) return shaderForId(id);
  if (type == ConnectionTypeSource) return sourceNodes()->sourceNodeForId(id);
  // An unknown type gives null, which the caller treats like a missing node.
  return nullptr;
}

void ShaderChainerService::loadConnections(nlohmann::json data) {
  // Each node's feedback settings follow the source above it once every link is in: asked per
  // link, a long chain would walk up to its head once for every link of it.
  std::map<std::shared_ptr<Shader>, std::shared_ptr<Connectable>> lastStarts;
  loadingConnections = true;
  // Resets the flag on every way out, including an exception. Left set, it would keep later links
  // from updating their end node's ring settings.
  struct LinkingGuard {
    bool &flag;
    ~LinkingGuard() { flag = false; }
  } guard{loadingConnections};
  auto connect = [&](const PendingConnection &pending) {
    auto end = shaderForId(pending.endId);
    auto start = startForConnection(pending.type, pending.startId);
    // False means that an end was not found and the link may be tried again; true also covers a
    // refused loop, which a retry could not change.
    if (!start || !end) return false;
    // A link that would close a loop is refused (and logged); it is not retried.
    if (makeConnection(start, end, pending.type, pending.outputSlot, pending.inputSlot, false)) lastStarts[end] = start;
    return true;
  };
  std::vector<PendingConnection> failed;
  for (auto &[key, j] : data.items()) {
    PendingConnection pending;
    try {
      pending.type = static_cast<ConnectionType>(JsonReader::unsignedField(j, "type"));
      pending.startId = j.at("start").get<std::string>();
      pending.endId = j.at("end").get<std::string>();
      pending.inputSlot = static_cast<int>(JsonReader::unsignedField(j, "inputSlot"));
      pending.outputSlot = static_cast<int>(JsonReader::unsignedField(j, "outputSlot"));
    } catch (const std::exception &e) {
      logMessage("Skipping connection %s: %s", key.c_str(), e.what());
      ConfigService::getService()->noteLoadProblem();
      // A malformed entry is dropped here and does not reach the retry list.
      continue;
    }
    if (!connect(pending)) failed.push_back(pending);
  }
  if (!failed.empty()) {
    logMessage("Retrying %zu failed connections...", failed.size());
    std::vector<PendingConnection> stillFailed;
    // The second attempt uses the same lookup, so it helps only where both ends have become
    // available in the meantime.
    for (auto &pending : failed)
      if (!connect(pending)) stillFailed.push_back(pending);
    if (stillFailed.empty()) logMessage("All connections loaded successfully after retry");
    else logMessage("WARNING: %zu connections failed to load:", stillFailed.size());
    for (auto &pending : stillFailed) {
      bool startExists = startForConnection(pending.type, pending.startId) != nullptr;
      bool endExists = shaderForId(pending.endId) != nullptr;
      logMessage("  - %s -> %s (start: %s, end: %s)", pending.startId.c_str(), pending.endId.c_str(),
                 startExists ? "exists" : "MISSING", endExists ? "exists" : "MISSING");
    }
  }
  std::map<Connectable *, std::shared_ptr<Connectable>> found;
  // One entry per end node, holding the start of the last link made to it. This matches linking
  // one by one, where each new link would overwrite the settings set by the one before.
  for (auto &[end, start] : lastStarts) {
    if (!end->feedbackDestination) continue;
    // The found map is shared by all end nodes, so chains with a common upper part walk it once.
    auto source = start->connectableType() == ConnectableTypeSource ? start : sourceAbove(*start, found);
    end->feedbackDestination->settings =
        source ? source->sourceSettings() : std::make_shared<VideoSourceSettings>(generateUuid(), 0);
  }
}

// ---- Catalogue ----

void ShaderChainerService::setup() {
  // One subscription for the whole graph: a node added again does not subscribe once more.
  LayoutStateService::getService()->subscribe([this] {
    for (auto &shader : allShaders()) {
      // Frames are reallocated before setup runs, so a shader's setup finds its canvas at the new
      // size.
      shader->allocateFrames();
      shader->setup();
    }
  });
  // The entries render their previews; without a GL context (a headless tool building the
  // configuration) the catalogue stays empty rather than crash.
  if (!glfwGetCurrentContext()) {
    logMessage("No OpenGL context: the effect catalogue is not built");
    return;
  }
  struct Category {
    const std::vector<ShaderType> &types;
    std::vector<std::shared_ptr<AvailableShader>> &main;
    std::vector<std::shared_ptr<AvailableShader>> &node;
  };
  Category categories[] = {
      {BasicTypes, basicShaders, nodeBasicShaders},       {MixTypes, mixShaders, nodeMixShaders},
      {FilterTypes, filterShaders, nodeFilterShaders},    {TransformTypes, transformShaders, nodeTransformShaders},
      {MaskTypes, maskShaders, nodeMaskShaders},          {GlitchTypes, glitchShaders, nodeGlitchShaders},
  };
  for (auto &category : categories) {
    for (ShaderType type : category.types) {
      auto entry = std::make_shared<AvailableShader>(type, shaderTypeName(type));
      category.main.push_back(entry);
      // ShaderTypeGlitch stands in two category lists and gets an entry for each. The map keeps
      // the later one, from the glitch list, while allAvailableShaders holds both.
      availableShadersByType[type] = entry;
      allAvailableShaders.push_back(entry);
      // A separate entry from the one above: updateShaderPreviews gives only the node entries a
      // new input frame, so the main catalogue keeps its own previews.
      auto nodeEntry = std::make_shared<AvailableShader>(type, shaderTypeName(type));
      category.node.push_back(nodeEntry);
      nodeAvailableShadersByType[type] = nodeEntry;
    }
  }
  for (ShaderType type : DefaultFavoriteTypes) defaultFavoriteShaders.push_back(availableShadersByType[type]);
  previewInputFbo = std::make_shared<ofFbo>();
  previewInputFbo->allocate(AvailableShader::PreviewWidth, AvailableShader::PreviewHeight, GL_RGBA);
}

std::vector<std::shared_ptr<AvailableShader>> ShaderChainerService::favoriteShaders() {
  std::vector<std::shared_ptr<AvailableShader>> result;
  auto favorites = ParameterService::getService()->favoriteShaderTypes;
  for (int type : favorites) {
    auto found = availableShadersByType.find(type);
    // A favourite without a catalogue entry yields null instead of being skipped, so positions
    // match the list of favourite types. Callers must check each element.
    result.push_back(found == availableShadersByType.end() ? nullptr : found->second);
  }
  return result;
}
