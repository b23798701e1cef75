/*
 * Draws the effect graph on the node editor once per frame and carries the user's changes back
 * into the model. draw() turns each shader and source into a view record, submits the nodes, then
 * the links between their pins, and after that handles selection, placement, new links and fitting
 * before it copies the editor's positions to the model. Records persist by Connectable id, while
 * the link and pin maps are emptied and refilled in each drawn frame. setup() has to create the
 * editor context first, since draw() returns at once without one.
 */
#include "editor/NodeLayoutView.h"

#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "browsers/NodeShaderBrowserView.h"
#include "browsers/NodeVideoSourceBrowserView.h"
#include "editor/CommandExecutor.h"
#include "editor/TutorialView.h"
#include "graph/Connection.h"
#include "graph/Shader.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSource.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cstdio>

namespace ed = ax::NodeEditor;

namespace {
// Pins of a record: node id N, outputs 0 to 10 at N + 2.., inputs 0 to 10 at N + 13.., next record at N + 24.
constexpr int SlotCount = 11;
constexpr int FirstOutputOffset = 2;
constexpr int FirstInputOffset = 13;
// The highest pin is input 10 at N + 13 + 10 = N + 23, so 24 is the smallest step that keeps the
// ids of two records apart. The offsets depend on SlotCount too: with 12 slots, output 11 would
// fall on N + 13, the pin of input 0.
constexpr int IdsPerNode = 24;
} // namespace

NodeLayoutView::NodeLayoutView() = default;

NodeLayoutView::~NodeLayoutView() {
  if (editorContext) ed::DestroyEditor(editorContext);
}

void NodeLayoutView::setup() {
  navigateToContent = true;
  // The loads so far count as fitted, because navigateToContent already asks for a fit in the
  // first frame.
  fittedGraphLoads = LayoutStateService::getService()->graphLoads;
  drawnNodes.clear();
  nodesById.clear();
  settingsPath = ConfigService::getService()->appDataBase() + "/NodeLayout.json";
  editorConfig = ed::Config();
  editorConfig.SettingsFile = settingsPath;
  // Button 1 is ImGui's right button: it both pans the canvas and opens the context menu, while
  // the left one drags and selects.
  editorConfig.NavigateButtonIndex = 1;
  editorConfig.ContextMenuButtonIndex = 1;
  editorConfig.DragButtonIndex = 0;
  editorConfig.SelectButtonIndex = 0;
  editorConfig.EnableSmoothZoom = true;
  editorConfig.SmoothZoomPower = 1.1f;
  editorConfig.CanvasSizeMode = ed::CanvasSizeMode::FitVerticalView;
  // A repeated setup replaces the context. The records were dropped above, so makeNode() builds
  // new ones and sets their stored positions in the new editor.
  if (editorContext) ed::DestroyEditor(editorContext);
  editorContext = ed::CreateEditor(&editorConfig);

  nodeShaderBrowserView = std::make_unique<NodeShaderBrowserView>();
  nodeShaderBrowserView->width = 460;
  nodeShaderBrowserView->rowIndent = 10;
  nodeShaderBrowserView->setup();
  nodeVideoSourceBrowserView = std::make_unique<NodeVideoSourceBrowserView>();
  nodeVideoSourceBrowserView->width = 460;
  nodeVideoSourceBrowserView->rowIndent = 10;
  nodeVideoSourceBrowserView->setup();

  // Pasted nodes land where the canvas's placement pass puts them.
  CommandExecutor::getService()->pastedNodeHandler = [this](std::shared_ptr<Connectable> connectable) {
    addPastedNode(std::move(connectable));
  };
}

void NodeLayoutView::update() {
  if (nodeVideoSourceBrowserView) nodeVideoSourceBrowserView->update();
}

ImVec2 NodeLayoutView::mousePoint() { return drawing ? frameMouse : ImGui::GetIO().MousePos; }

ImVec2 NodeLayoutView::mouseCanvasPoint() { return ed::ScreenToCanvas(mousePoint()); }

void NodeLayoutView::draw() {
  if (!editorContext) return;
  auto sources = VideoSourceService::getService()->videoSources();
  auto graph = ShaderChainerService::getService();
  auto shaders = graph->allShaders();
  drawnNodes.clear();

  // Taken before ed::Begin, after which ImGui's mouse is in canvas space; mousePoint() returns
  // this value while drawing is true.
  frameMouse = ImGui::GetIO().MousePos;
  drawing = true;
  ed::SetCurrentEditor(editorContext);
  CommonViews::PushNodeStyle();

  // The canvas gets four fifths of the region's width, and its height less the audio panel and 56
  // points: a region of 1500 by 900 with a panel of 200 gives 1200 by 644.
  ImVec2 region = ImGui::GetWindowContentRegionMax();
  float audioHeight = LayoutStateService::getService()->audioPanelSize();
  // A window smaller than the panels around the canvas still gets a canvas of one point:
  // a size of 0 or below would make the child window fill (or overfill) its parent.
  ImVec2 size(std::max(1.0f, float(double(region.x) * 4.0 / 5.0)), std::max(1.0f, region.y - audioHeight - 56.0f));
  ed::Begin("My Editor", size);

  // The maps start empty, so the id of a node or link that has gone is not found in them during
  // this frame.
  linksById.clear();
  nodesByEditorId.clear();
  nodesByPin.clear();
  linksByPin.clear();
  chainEndNodes.clear();

  for (auto &shader : shaders) {
    auto node = makeNode(shader->shaderId, ConnectableTypeShader, shader->name(), shader);
    node->shader = shader;
    drawNodeNew(node);
    drawnNodes.insert(node);
    // A shader enters chainEndNodes only when it is terminal and has inputs; a source enters it
    // whether or not it is linked.
    if (graph->isTerminal(shader) && graph->hasInputs(shader)) chainEndNodes.insert(node);
  }
  for (auto &source : sources) {
    auto node = makeNode(source->sourceId, ConnectableTypeSource, source->name(), source);
    node->source = source;
    drawNodeNew(node);
    chainEndNodes.insert(node);
    drawnNodes.insert(node);
  }

  // Links follow the nodes because ed::Link needs pins declared in this frame. selectionPass() and
  // showFlow() come later still, as they use the link records and link ids set here.
  drawLinks();
  selectionPass();
  if (LayoutStateService::getService()->flowEnabled)
    for (auto &source : sources) showFlow(source);
  placePendingNodes();
  if (ed::BeginCreate(ImVec4(1, 1, 1, 1), 1.0f)) handleNewLink();
  // Pairs with ed::BeginCreate whatever that returned, so it stays outside the condition.
  ed::EndCreate();
  // Any count other than the one last fitted asks for a single fit: with 3 fitted and 4 counted, 4
  // is stored and the next frame leaves the view alone.
  if (int loads = LayoutStateService::getService()->graphLoads; loads != fittedGraphLoads) {
    fittedGraphLoads = loads;
    navigateToContent = true;
  }
  if (navigateToContent) {
    ed::NavigateToContent(-1);
    navigateToContent = false;
  }
  drawContextMenu();
  updateNodePositions();
  updateSelection();
  drawPinConnections();
  ed::End();
  // The last item is now the canvas, so this is its rectangle on screen; clipping it to the host's
  // clip rectangle leaves the part that shows.
  canvasRect = ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax());
  shownRect = canvasRect;
  shownRect.ClipWith(ImGui::GetCurrentWindow()->ClipRect);
  drawing = false;

  // The editor stays current until these calls are done, because the tutorial converts canvas
  // points and reads pin and link geometry through it.
  handleDrops();
  drawTutorial();
  drawActionBar();

  CommonViews::PopNodeStyle();
  ed::SetCurrentEditor(nullptr);
  // A delete request lasts one frame. If selectionPass() could not act on it, it is dropped and
  // does not hit a later selection.
  deleteRequested = false;
}

void NodeLayoutView::drawTutorial() {
  if (!LayoutStateService::getService()->helpEnabled) return;
  // The canvas is a child window, drawn over whatever its host draws after it; the hints go
  // into a transparent child laid over the whole host, so they keep the host's coordinates and
  // are clipped to the canvas's column. It takes no mouse input (clicks and drops reach the
  // canvas), only the tutorial's own buttons do, and it leaves the host's layout untouched.
  ImGuiWindow *host = ImGui::GetCurrentWindow();
  const ImVec2 cursor = host->DC.CursorPos, cursorMax = host->DC.CursorMaxPos;
  ImGui::SetCursorScreenPos(host->Pos);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::BeginChild("##tutorialOverlay", host->Size, false,
                    ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoMouseInputs | ImGuiWindowFlags_NoNav |
                        ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
  ImGui::PopStyleVar();

  // The tutorial reaches the editor through these callbacks. They work on the current editor, so
  // they hold only during this call.
  TutorialCanvas canvas;
  canvas.drawnNodes = drawnNodes;
  canvas.chainEndNodes = chainEndNodes;
  canvas.blendDeleted = blendDeleted;
  // The tutorial's coordinates start at the overlay's corner: with the overlay at (100, 50), a
  // canvas point shown at screen (340, 250) becomes (240, 200).
  ImVec2 origin = ImGui::GetWindowPos();
  canvas.toWindow = [origin](ImVec2 p) { return ed::CanvasToScreen(p) - origin; };
  canvas.nodeSize = [](const Node &node) { return ed::GetNodeSize(node.id); };
  canvas.pinRect = [origin](ed::PinId pin) {
    ImVec2 at = ed::GetPinPosition(pin), size = ed::GetPinSize(pin);
    if (size.x <= 0 || size.y <= 0) return ImRect();
    return ImRect(ed::CanvasToScreen(at) - origin, ed::CanvasToScreen(at + size) - origin);
  };
  for (auto &[id, link] : linksById) {
    ImVec2 curve[4];
    if (ed::GetLinkCurve(id, curve))
      canvas.links.push_back({ed::CanvasToScreen(curve[0]) - origin, ed::CanvasToScreen(curve[1]) - origin,
                              ed::CanvasToScreen(curve[2]) - origin, ed::CanvasToScreen(curve[3]) - origin});
  }
  // The hints divide canvas lengths by the zoom to get points: canvas units per point, the
  // reciprocal of the editor's scale.
  canvas.zoom = 1.0f / ed::GetCurrentZoom();
  // The hints keep to the part of the canvas the host shows, above its action bar.
  const ImRect &shown = shownRect;
  canvas.visible = ImRect(shown.Min - origin, ImVec2(shown.Max.x, std::min(shown.Max.y, actionBarTop() - 10)) - origin);
  canvas.navigating = ed::IsNavigating();
  // The point arrives in overlay coordinates, so origin is added to get back to screen space, the
  // reverse of toWindow.
  canvas.zoomView = [origin](float factor, ImVec2 at) { ed::ZoomView(factor, at + origin); };
  // At once, as the zoom: a view still moving would move the pin the user aims at.
  canvas.fitNodes = [origin](const ImRect &rect) { ed::NavigateToContent(rect.Min + origin, rect.Max + origin, 0.0f); };
  TutorialView::getService()->draw(canvas);

  ImGui::EndChild();
  host->DC.CursorPos = cursor;
  // EndChild submits the child as an item of the host, which would otherwise stretch the host's
  // measured content to the overlay's full size.
  host->DC.CursorMaxPos = cursorMax;
}

// An id with the same Connectable returns its record unchanged, an id with a new Connectable keeps
// the record and its editor ids but is bound to the new object, and an unknown id gets a new
// record. All three paths enter it in nodesByEditorId, which starts each frame empty.
std::shared_ptr<Node> NodeLayoutView::makeNode(const std::string &id, int type, const std::string &name,
                                               std::shared_ptr<Connectable> connectable) {
  auto existing = nodesById.find(id);
  if (existing != nodesById.end()) {
    auto node = existing->second;
    nodesByEditorId[node->id] = node;
    if (node->connectable == connectable) return node;
    // The graph was rebuilt under the same ids (a reload): every link, button and selection of
    // the node must reach the new object, at the place stored with it.
    node->name = name;
    node->type = type;
    node->connectable = connectable;
    // Both typed pointers are dropped so that none refers to the old object; draw() sets the
    // fitting one right after this call.
    node->shader = nullptr;
    node->source = nullptr;
    moveToStoredPosition(node, id);
    return node;
  }
  auto node = std::make_shared<Node>();
  // The first record takes node id 1, outputs 3 to 13 and inputs 14 to 24, and the second starts
  // at 25. The counter is not lowered when records are dropped, so their ids are not given to new
  // nodes.
  int first = nextId;
  nextId += IdsPerNode;
  node->id = ed::NodeId(first);
  for (int slot = 0; slot < SlotCount; ++slot) {
    node->outputs[slot] = ed::PinId(first + FirstOutputOffset + slot);
    node->inputs[slot] = ed::PinId(first + FirstInputOffset + slot);
  }
  node->name = name;
  node->type = type;
  node->connectable = connectable;
  moveToStoredPosition(node, id);

  nodesById[id] = node;
  nodesByEditorId[node->id] = node;
  return node;
}

// Needs a current editor, since ed::SetNodePosition acts on it. An id that its service does not
// know leaves the point at (0, 0), which moves nothing.
void NodeLayoutView::moveToStoredPosition(const std::shared_ptr<Node> &node, const std::string &id) {
  ImVec2 stored(0, 0);
  if (node->type == ConnectableTypeShader) {
    if (auto shader = ShaderChainerService::getService()->shaderForId(id))
      stored = ImVec2(shader->settings->x->value, shader->settings->y->value);
  } else if (node->type == ConnectableTypeSource) {
    if (auto source = VideoSourceService::getService()->videoSourceForId(id)) stored = source->position;
  }
  // Only x is tested: a node stored at (0, 300) is left where the editor has it, one at (-5, 0) is
  // moved.
  if (stored.x != 0) ed::SetNodePosition(node->id, stored);
}

// Walks outputs only, so a connection is met at its start node and not again at its end. Its
// record goes into linksById and under both of its pins in linksByPin.
void NodeLayoutView::drawLinks() {
  std::set<std::string> live;
  // A copy: the records drawn this frame, in editor id order.
  auto records = nodesByEditorId;
  for (auto &[editorId, record] : records) {
    if (!record->connectable) continue;
    auto outputs = record->connectable->outputs;
    for (auto &[slot, list] : outputs) {
      auto connections = list;
      for (auto &connection : connections) {
        if (!connection || !connection->start || !connection->end) continue;
        // Ends are found by id. If either has no record there is no pin to draw to, and as the
        // connection does not reach live, its link id is forgotten below.
        auto end = nodesById.find(connection->end->id());
        auto start = nodesById.find(connection->start->id());
        if (end == nodesById.end() || start == nodesById.end()) {
          std::printf("Warning: Skipping connection with deleted node(s) - start: %s, end: %s\n",
                      connection->start->id().c_str(), connection->end->id().c_str());
          continue;
        }
        // For a new connection operator[] adds a zero id, which the editor treats as invalid, so
        // the test below hands out a number just once. Later frames find the same id, which keeps
        // a selection on its link.
        auto &linkId = linkIdsByConnection[connection->id];
        if (!linkId) linkId = ed::LinkId(nextLinkId++);
        live.insert(connection->id);

        auto link = std::make_shared<ShaderLink>();
        link->id = linkId;
        link->endNode = end->second;
        link->startNode = start->second;
        link->inputSlot = connection->inputSlot;
        link->outputSlot = connection->outputSlot;
        link->connectionId = connection->id;
        linksById[linkId] = link;

        // A slot outside 0 to 10 has no pin; it gets the invalid pin 0, and count() keeps
        // operator[] from adding an entry to the record.
        auto startPin = start->second->outputs.count(connection->outputSlot)
                            ? start->second->outputs[connection->outputSlot]
                            : ed::PinId(0);
        auto endPin =
            end->second->inputs.count(connection->inputSlot) ? end->second->inputs[connection->inputSlot] : ed::PinId(0);
        linksByPin[endPin].push_back(link);
        linksByPin[startPin].push_back(link);
        // showFlow() runs later in the frame and walks connections, not link records, so it reads
        // the id here.
        connection->linkId = linkId;
        ed::Link(linkId, startPin, endPin, ImVec4(1, 1, 1, 1), 1.0f);
      }
    }
  }
  // Ids of connections that are gone are forgotten; the counter never goes back.
  for (auto it = linkIdsByConnection.begin(); it != linkIdsByConnection.end();)
    it = live.count(it->first) ? std::next(it) : linkIdsByConnection.erase(it);
}

void NodeLayoutView::selectionPass() {
  int count = ed::GetSelectedObjectCount();
  // An active widget, such as a slider being dragged or a text field being edited, holds back the
  // deletion.
  bool deleting = deleteRequested && !ImGui::IsAnyItemActive();
  auto graph = ShaderChainerService::getService();
  if (count > 0) {
    // The count covers nodes and links together, so it is large enough for either. With 2 nodes
    // and 1 link selected, this array holds one id and two zeros, and zero matches no record since
    // link ids start at 1.
    std::vector<ed::LinkId> links(count, ed::LinkId(0));
    ed::GetSelectedLinks(links.data(), count);
    for (auto linkId : links) {
      auto link = linksById.find(linkId);
      if (link != linksById.end() && deleting) graph->removeConnection(link->second->connectionId);
    }
    std::vector<ed::NodeId> nodes(count, ed::NodeId(0));
    ed::GetSelectedNodes(nodes.data(), count);
    std::vector<ed::NodeId> stale;
    for (auto nodeId : nodes) {
      if (!nodeId) continue;
      auto record = nodesByEditorId.find(nodeId);
      // A selected id without a record belongs to a node that has gone. Left selected, it would
      // keep the count above 0, and deselectConnectable() would not be reached.
      if (record == nodesByEditorId.end()) {
        stale.push_back(nodeId);
        continue;
      }
      if (deleting)
        deleteNode(record->second);
      else
        graph->selectConnectable(record->second->connectable);
    }
    for (auto nodeId : stale) ed::DeselectNode(nodeId);
  } else {
    graph->deselectConnectable();
  }
}

// Each call starts with an empty set, so a chain fed by two sources is walked once for each of
// them.
void NodeLayoutView::showFlow(std::shared_ptr<Connectable> connectable) {
  std::set<Connectable *> visited;
  showFlow(std::move(connectable), visited);
}

void NodeLayoutView::showFlow(std::shared_ptr<Connectable> connectable, std::set<Connectable *> &visited) {
  // Each node once: a node reached along two paths, or a loop, is walked a single time.
  if (!connectable || !visited.insert(connectable.get()).second) return;
  for (auto &[slot, list] : connectable->outputs)
    for (auto &connection : list) {
      if (!connection) continue;
      // Marked before the visited test of the next node: where two branches meet in one node, both
      // links into it show the flow, though the node is walked once.
      ed::Flow(connection->linkId, ed::FlowDirection::Forward);
      showFlow(connection->end, visited);
    }
}

// Copies from the editor to the model, the opposite way to moveToStoredPosition(), so a dragged
// node's new place is in the model by the end of the frame.
void NodeLayoutView::updateNodePositions() {
  for (auto &node : drawnNodes) {
    node->position = ed::GetNodePosition(node->id);
    // The graph's writers store node positions with their nodes.
    if (node->shader) {
      node->shader->settings->x->value = node->position.x;
      node->shader->settings->y->value = node->position.y;
    } else if (node->source) {
      node->source->position = node->position;
    }
  }
}

void NodeLayoutView::updateSelection() {
  selectedConnectables.clear();
  int count = ed::GetSelectedObjectCount();
  if (count <= 0) return;
  std::vector<ed::NodeId> nodes(count, ed::NodeId(0));
  ed::GetSelectedNodes(nodes.data(), count);
  for (auto nodeId : nodes) {
    // Zeros that pad the array and ids without a record find nothing, so a selection of links
    // alone leaves the list empty.
    auto record = nodesByEditorId.find(nodeId);
    if (record != nodesByEditorId.end()) selectedConnectables.push_back(record->second->connectable);
  }
}

std::shared_ptr<Node> NodeLayoutView::nodeForId(const std::string &id) {
  auto it = nodesById.find(id);
  return it == nodesById.end() ? nullptr : it->second;
}

int NodeLayoutView::connectionTypeFor(const std::shared_ptr<Node> &node) {
  return node->type == ConnectableTypeSource ? ConnectionTypeSource : ConnectionTypeShader;
}
