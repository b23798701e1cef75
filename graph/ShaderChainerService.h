#pragma once
#include "core/ConfigurableService.h"
#include "core/ServiceContext.h"
#include "graph/AvailableShader.h"
#include "graph/Connection.h"
#include "graph/Shader.h"
#include "graph/SourceNodes.h"
#include "core/ShaderType.h"
#include "graph/Strand.h"
#include "observable/subject.h"

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

class AvailableVideoSourceShader;
class ofFbo;

// The effect graph: every shader and connection by id, the per-frame render of the chains,
// the shader factory and the effect catalogue. Main thread only.
class ShaderChainerService : public ConfigurableService, public ContextService<ShaderChainerService, ServiceStart::SetUp> {
public:
  // A link and its two ends hold each other: the rings are cut so the graph is freed with the
  // service (a test's context, the app at quit). Saves nothing.
  ~ShaderChainerService();
  // Set at start-up: the sources' service, which makes and shows the graph's source nodes.
  static inline std::function<SourceNodes *()> sourceNodes;

  // Builds the effect catalogue; runs once, after the instance is reachable.
  void setup();

  // Registry.
  // A new shader under a fresh id, already added; null when the type has no class.
  std::shared_ptr<Shader> makeShader(ShaderType type);
  void addShader(std::shared_ptr<Shader> shader);
  // eraseFromMap is false only when the caller erases the entry itself.
  void removeShader(std::shared_ptr<Shader> shader, bool eraseFromMap = true);
  // Empties the graph and notifies clearSubject: the whole graph is being replaced.
  void clear();
  std::shared_ptr<Shader> shaderForId(const std::string &id);
  // Oldest first.
  std::vector<std::shared_ptr<Shader>> allShaders();
  std::vector<std::shared_ptr<Connection>> allConnections();
  void selectConnectable(std::shared_ptr<Connectable> connectable);
  void deselectConnectable();
  // No output, or only the auxiliary output.
  bool isTerminal(std::shared_ptr<Connectable> connectable);
  bool isShaderOfType(std::shared_ptr<Connectable> connectable, ShaderType type);
  bool hasInputs(std::shared_ptr<Connectable> connectable);
  // The end of the chain below a shader; where it branches, the branch reached last.
  std::shared_ptr<Shader> lastShaderInChain(std::shared_ptr<Shader> shader);

  // Connections.
  // An occupied input slot is freed first. A link that would close a loop is refused: null.
  // A new link: the start's output window and stage mark follow the chain to the end.
  std::shared_ptr<Connection> makeConnection(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                                             ConnectionType type, int outputSlot, int inputSlot, bool save);
  // A link that repeats one the graph has or had (a swap handing a node's links to its
  // replacement, a pasted copy fed as its original is, an undo giving a node its links back):
  // no window or mark moves along it.
  std::shared_ptr<Connection> remakeConnection(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                                               ConnectionType type, int outputSlot, int inputSlot, bool save);
  void removeConnection(const std::string &id);
  void removeConnectionsForConnectable(std::shared_ptr<Connectable> connectable);
  // Puts a node between start and everything its output slot feeds; throws
  // std::invalid_argument when the slot feeds nothing.
  void insertConnectable(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> node, int outputSlot);
  // Remakes every link of from on to; from's outputs move, its inputs feed both.
  void transferConnections(std::shared_ptr<Connectable> from, std::shared_ptr<Connectable> to);
  // The connected part of the graph around a node, the node first, upstream before downstream.
  Strand strandForConnectable(std::shared_ptr<Connectable> connectable);

  // Copies of the listed nodes under fresh ids, linked among themselves as the listed nodes
  // were; a copy fed from outside the list is fed by that same node. In list order.
  std::vector<std::shared_ptr<Connectable>> pasteConnectables(std::vector<std::shared_ptr<Connectable>> connectables);
  // Values, favourite marks and colours of a node's Parameters onto its copy's, matched by position.
  void copyParameterValues(std::shared_ptr<Settings> copy, std::shared_ptr<Settings> original);
  // Two random generator sources, each through a random effect, mixed by a Blend, laid out from
  // (x, y); nothing when either list has fewer than two entries. Not saved until the next save.
  void addRandomChain(const std::vector<std::shared_ptr<AvailableVideoSourceShader>> &generators,
                      const std::vector<std::shared_ptr<AvailableShader>> &effects, float x, float y);
  // A new shader of another type that takes over the old one's links; null when the type has no class.
  std::shared_ptr<Shader> replaceShader(std::shared_ptr<Shader> shader, ShaderType type);

  // Rendering.
  // One render of the graph: a walk from every source feeding a shader's input 0. Asks
  // stopRequested between nodes: the first frame of a very large graph makes and renders the
  // frames of every effect, and a quit asked for meanwhile ends the frame there.
  void update();
  std::function<bool()> stopRequested;
  bool renderStopped() const { return stopRequested && stopRequested(); }
  // Renders of the graph finished (the sources render just before each): a count above an
  // earlier one says every node's frame has been rendered since.
  uint64_t rendersFinished = 0;
  // Re-renders the node browser's previews from a frame.
  void updateShaderPreviews(std::shared_ptr<ofFbo> frame);

  // The one place where a ShaderType becomes a shader: set up, not added to the graph.
  std::shared_ptr<Shader> shaderForType(ShaderType type, std::string shaderId, nlohmann::json config);

  // Persistence: the "shaders" section (the base's pair) and the "connections" section.
  nlohmann::json config() override;
  void loadConfig(nlohmann::json data) override;
  // The ids of the shaders made, in key order.
  std::vector<std::string> loadShaders(nlohmann::json data);
  nlohmann::json connectionsConfig();
  void loadConnections(nlohmann::json data);

  // Catalogue.
  // The main browser's entries of the user's favourite types, ascending.
  std::vector<std::shared_ptr<AvailableShader>> favoriteShaders();

  std::map<std::string, std::shared_ptr<Shader>> shaders;
  std::map<std::string, std::shared_ptr<Connection>> connections;
  std::shared_ptr<Connectable> selectedConnectable;
  observable::subject<void()> clearSubject;

  std::vector<std::shared_ptr<AvailableShader>> basicShaders, mixShaders, filterShaders, transformShaders,
      maskShaders, glitchShaders;
  std::vector<std::shared_ptr<AvailableShader>> nodeBasicShaders, nodeMixShaders, nodeFilterShaders,
      nodeTransformShaders, nodeMaskShaders, nodeGlitchShaders;
  std::vector<std::shared_ptr<AvailableShader>> allAvailableShaders;
  std::map<int, std::shared_ptr<AvailableShader>> availableShadersByType;
  std::map<int, std::shared_ptr<AvailableShader>> nodeAvailableShadersByType;
  std::vector<std::shared_ptr<AvailableShader>> defaultFavoriteShaders;
  std::shared_ptr<ofFbo> previewInputFbo;
  // Set when a removed node or source let go of its buffers; the next update gives the memory
  // back to the system.
  bool framesReleased = false;
  // Lets go of the buffers of a node that left the graph. A removal asked for while a GUI frame
  // is being drawn (a button, a menu, a swap) may find the node's textures already in that
  // frame's draw lists: its buffers then stay until guiRendered.
  void releaseFrames(std::shared_ptr<Connectable> node);
  // Called once the frame's GUI has been rendered: the buffers kept for it go, except those of
  // nodes that came back into the graph meanwhile.
  void guiRendered();

  // The catalogue's type lists, in tile order.
  static const std::vector<ShaderType> BasicTypes, MixTypes, FilterTypes, TransformTypes, MaskTypes, GlitchTypes,
      DefaultFavoriteTypes;

private:
  std::vector<std::shared_ptr<Connectable>> framesAwaitingRender;
  // Set while loadConnections links a section; it sets the feedback settings once at the end.
  bool loadingConnections = false;
  friend class ServiceContext;
  ShaderChainerService() = default;
  std::shared_ptr<Connectable> startForConnection(ConnectionType type, const std::string &id);
};
