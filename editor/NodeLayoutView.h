#pragma once
#include "core/ServiceContext.h"
#include "editor/Node.h"
#include "editor/ShaderLink.h"
#include "graph/Strand.h"
#include "node_editor/NodeEditor.h"

#include <functional>
#include <imgui.h>
#include <imgui_internal.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class AvailableStrand;
class Connectable;
class NodeShaderBrowserView;
class NodeVideoSourceBrowserView;
class TileItem;
class VideoSource;

// The node canvas: the effect graph drawn on the node editor once per frame. The model lives
// in the graph and source services; the canvas keeps one view record per Connectable (its
// stable editor ids) and rebuilds the link records every frame. What the user does on the
// canvas becomes edits of the model, mostly through the undo history. Main thread only.
class NodeLayoutView : public ContextService<NodeLayoutView> {
public:
  // Frees the node editor's context, which saves its view to "NodeLayout.json".
  ~NodeLayoutView();

  void setup();
  void update();
  void draw();

  // The view record of a Connectable, made on its first call.
  std::shared_ptr<Node> makeNode(const std::string &id, int type, const std::string &name,
                                 std::shared_ptr<Connectable> connectable);
  void showFlow(std::shared_ptr<Connectable> connectable);
  void updateNodePositions();
  void updateSelection();

  // Node drawing.
  void drawNodeNew(std::shared_ptr<Node> node);
  void toggleAudioFollow(std::shared_ptr<Node> node);
  void swapEffect(std::shared_ptr<Node> node, std::shared_ptr<TileItem> tile);
  void swapGenerator(std::shared_ptr<Node> node, std::shared_ptr<TileItem> tile);

  // Deleting (through the undo history), linking and the context menu.
  void deleteNode(std::shared_ptr<Node> node);
  void handleNewLink();
  void drawContextMenu();
  void printGraph();
  // Whether a connection from start to end would close a loop.
  static bool closesCycle(const std::shared_ptr<Connectable> &start, const std::shared_ptr<Connectable> &end);
  // "Edit" opens the node's fragment program in the desktop's default application.
  static std::string programPath(const std::shared_ptr<Node> &node);
  static bool canEditPrograms();

  // Drop targets and placement of new nodes.
  void handleDrops();
  void loadStrand(std::shared_ptr<AvailableStrand> strand);
  void queueDroppedFile(std::shared_ptr<VideoSource> source);
  void addPastedNode(std::shared_ptr<Connectable> connectable);
  void placePendingNodes();

  // Action bar, strands, reset, keys and blend.
  void drawActionBar();
  // The screen y of the action bar's top edge.
  static float actionBarTop();
  void saveStrandForNode(std::shared_ptr<Node> node);
  void saveStrand();
  void requestShareStrand(std::shared_ptr<Node> node);
  // Every shader (by creation) then every source, with all connections; none for an empty graph.
  static std::optional<Strand> wholeGraphStrand();
  void clear();
  // The reset and random buttons: through resetRequestHandler when one is set (the main window
  // asks first), else clear at once; afterwards runs once the graph is empty.
  void requestReset(std::function<void()> afterwards);
  std::function<void(std::function<void()>)> resetRequestHandler;
  void keyReleased(int key);
  std::shared_ptr<Node> nodeForId(const std::string &id);
  void blendNodes(ax::NodeEditor::NodeId a, ax::NodeEditor::NodeId b);

  // Pin connection panel.
  void drawPinConnections();

  // The first-run tutorial over the canvas, anchored at this frame's nodes.
  void drawTutorial();

  // The mouse as a window point: in screen space whether or not the canvas is being drawn.
  ImVec2 mousePoint();
  ImVec2 mouseCanvasPoint();

  int nextId = 1;
  ax::NodeEditor::EditorContext *editorContext = nullptr;
  ax::NodeEditor::Config editorConfig;
  std::vector<std::string> pendingNodeIds;
  std::optional<ImVec2> pendingPosition;
  bool pendingPositionInWindow = false;
  std::set<std::shared_ptr<Node>> drawnNodes;
  std::set<std::shared_ptr<Node>> chainEndNodes;
  std::vector<std::shared_ptr<Connectable>> selectedConnectables;
  bool navigateToContent = true;
  // The loads counted when the view last fitted its nodes.
  int fittedGraphLoads = 0;
  bool blendDeleted = false;
  bool deleteRequested = false;
  std::map<std::string, std::shared_ptr<Node>> nodesById;
  std::map<ax::NodeEditor::PinId, std::shared_ptr<Node>> nodesByPin;
  std::map<ax::NodeEditor::PinId, std::vector<std::shared_ptr<ShaderLink>>> linksByPin;
  std::map<ax::NodeEditor::NodeId, std::shared_ptr<Node>> nodesByEditorId;
  std::map<ax::NodeEditor::LinkId, std::shared_ptr<ShaderLink>> linksById;
  ax::NodeEditor::NodeId contextMenuNodeId;
  ImVec2 contextMenuPosition;
  ax::NodeEditor::NodeId browserNodeId;
  std::unique_ptr<NodeShaderBrowserView> nodeShaderBrowserView;
  std::unique_ptr<NodeVideoSourceBrowserView> nodeVideoSourceBrowserView;

  // Each connection keeps its link id for as long as it exists; ids are never handed out twice,
  // so a selected link always names the connection it was selected on.
  std::map<std::string, ax::NodeEditor::LinkId> linkIdsByConnection;
  uint64_t nextLinkId = 1;

  // Save-strand and share requests.
  char strandFileName[256] = {0};
  std::shared_ptr<Node> strandNode;
  Strand shareStrand;
  bool shareStrandRequested = false;

  // The pin connection panel.
  ax::NodeEditor::PinId panelPinId;
  int panelHoverFrames = 0;
  ImVec2 panelPinPosition = ImVec2(0, 0);

  // "NodeLayout.json" in the per-user data folder.
  std::string settingsPath;
  // The canvas's screen rectangle in the frame being drawn, and the part of it the host
  // shows: the canvas column, which ends where the settings column begins.
  ImRect canvasRect;
  ImRect shownRect;

private:
  friend class ServiceContext;
  // Out of line: the browsers it holds are incomplete here.
  NodeLayoutView();
  void drawLinks();
  // Moves the editor node to the position stored with its Connectable, when its x is not 0.
  void moveToStoredPosition(const std::shared_ptr<Node> &node, const std::string &id);
  void selectionPass();
  void showFlow(std::shared_ptr<Connectable> connectable, std::set<Connectable *> &visited);
  // Connection type of a link leaving a node of this record.
  static int connectionTypeFor(const std::shared_ptr<Node> &node);
  // The screen mouse of the frame being drawn; the canvas swaps ImGui's mouse to canvas space.
  ImVec2 frameMouse = ImVec2(0, 0);
  bool drawing = false;
};
