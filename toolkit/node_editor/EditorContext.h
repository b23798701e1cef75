/*
 * Holds what one node canvas remembers from frame to frame together with what is gathered while a
 * frame is being submitted. Nodes, pins and flows sit in hash maps under their numeric ids, links
 * in plain vectors, and the selection in one list that mixes nodes and links. Nodes, pins and link
 * creation are submitted between matching begin and end calls, while hover, zoom and coordinate
 * queries answer straight from the stored state. The current pointer action, the view animation
 * and the bookkeeping for saving settings live in the same object, so separate canvases share none
 * of it.
 */
#pragma once
#include "node_editor/Canvas.h"
#include "node_editor/NodeEditor.h"
#include "UnreadableFile.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace ax::NodeEditor {

// One node canvas: its nodes, pins, links, selection, view and the user's interaction with them.
class EditorContext {
public:
  explicit EditorContext(const Config &config);
  ~EditorContext();

  void begin(const char *id, const ImVec2 &size);
  void end();
  void beginNode(NodeId id);
  void endNode();
  void beginPin(PinId id, PinKind kind);
  void endPin();
  void link(LinkId id, PinId startPin, PinId endPin, const ImVec4 &color, float thickness);
  void flow(LinkId id, FlowDirection direction);

  bool beginCreate(const ImVec4 &color, float thickness);
  bool queryNewLink(PinId *startPin, PinId *endPin);
  bool acceptNewItem();
  void rejectNewItem();
  void endCreate();

  // Links count too, because both kinds share one list: two nodes and one link give 3. An array of
  // this size therefore has room for either kind alone.
  int selectedObjectCount() const { return (int)selection.size(); }
  int selectedNodes(NodeId *out, int size) const;
  int selectedLinks(LinkId *out, int size) const;
  void selectNode(NodeId id, bool append);
  void deselectNode(NodeId id);
  void clearSelection();
  bool isNodeSelected(NodeId id) const;

  void setNodePosition(NodeId id, const ImVec2 &position);
  ImVec2 nodePosition(NodeId id) const;
  ImVec2 nodeSize(NodeId id) const;
  NodeId hoveredNode() const { return hoverNode; }
  PinId hoveredPin() const { return hoverPin; }
  ImVec2 pinPosition(PinId id) const;
  ImVec2 pinSize(PinId id) const;
  // Despite the 4, the parameter is a plain pointer to the compiler, so the caller must supply
  // room for four points itself.
  bool linkCurve(LinkId id, ImVec2 points[4]) const;
  bool showNodeContextMenu(NodeId *node) const;

  // Into the part of the canvas shown, or into a screen rectangle of it.
  void navigateToContent(float duration, std::optional<ImRect> into = std::nullopt);
  // Both conversions go through the current view, so a converted point goes stale as soon as the
  // view pans or zooms.
  ImVec2 screenToCanvas(const ImVec2 &p) const { return view.toCanvas(p); }
  ImVec2 canvasToScreen(const ImVec2 &p) const { return view.toScreen(p); }
  float zoom() const { return view.zoom; }
  // The factor is relative to the present zoom: at 0.5, a factor of 2 asks setZoom for 1.0.
  void zoomBy(float factor, const ImVec2 &screenPoint) { setZoom(view.zoom * factor, screenPoint); }
  // A request still waiting counts as well as a running animation; testing the animation alone
  // would answer false in between.
  bool navigating() const { return navigateRequested || animation.active; }
  void suspend();
  void resume();
  bool isActive() const { return focused; }

  void pushStyleVar(StyleVar var, const ImVec4 &value);
  void popStyleVar(int count);
  void pushStyleColor(StyleColor color, const ImVec4 &value);
  void popStyleColor(int count);

  // Writes the settings file now if anything in it changed.
  void saveSettings();

private:
  struct Style {
    ImVec4 nodePadding{8, 8, 8, 8};
    float nodeRounding = 12.0f;
    float nodeBorderWidth = 1.5f;
    float selectedNodeBorderWidth = 3.5f;
    // Three slots, so an index must stay within 0 to 2. Components are red, green, blue and alpha
    // from 0 to 1.
    ImVec4 colors[3] = {ImVec4(0.24f, 0.24f, 0.27f, 1.0f), ImVec4(0.13f, 0.13f, 0.13f, 0.9f),
                        ImVec4(1.0f, 1.0f, 1.0f, 0.37f)};
  };
  struct Node {
    ImVec2 position;
    ImVec2 size;
    // The frame counter starts at 0, so -1 marks an entry that no frame has drawn.
    int drawnFrame = -1;
    std::vector<PinId> pins; // drawn in that frame
  };
  struct Pin {
    NodeId node;
    PinKind kind = PinKind::Input;
    // Being relative, it stays right when the node moves: a node at (100, 50) with an offset of
    // (0, 20) puts the pin at (100, 70).
    ImVec2 offset; // from the node's position
    ImVec2 size;
    int drawnFrame = -1;
  };
  struct Link {
    LinkId id;
    PinId start, end;
    // Neither the colour nor the thickness has a default, so whoever builds a Link must set both.
    ImU32 color;
    float thickness;
    ImVec2 points[4]; // the curve, once both pins are known
  };
  struct Flow {
    double lastCall;
    FlowDirection direction;
  };
  struct SelectedObject {
    // Node 7 and link 7 can be selected together, and only this flag tells them apart. The
    // defaulted comparison includes it.
    bool isLink;
    uint64_t id;
    bool operator==(const SelectedObject &) const = default;
  };
  // A single variable holds the current value, so two of these actions cannot run at once.
  enum class Action { None, DragNodes, SelectRect, CreateLink, Navigate };

  bool canvasHovered() const;
  bool wheelBelongsToCanvas() const;
  void applyCanvasSize();
  void updateNavigation();
  void updateZoom();
  void updateAction();
  void updateHover(const std::vector<NodeId> &order, const ImVec2 &mouse);
  void hoverLink(const ImVec2 &mouse);
  void handlePress();
  void pressPrimary(int button);
  void startAction(Action newAction, int button);
  void finishAction();
  void selectInRect();
  void startNavigation();
  bool pinAnchor(PinId id, ImVec2 *point, ImVec2 *direction) const;
  bool curve(PinId start, PinId end, ImVec2 points[4]) const;
  // It has the signature of an ImGui draw callback, which is a plain function pointer; a
  // non-static member could not be passed as one.
  static void clearBackground(const ImDrawList *list, const ImDrawCmd *cmd);
  void drawBackground();
  void drawLinks();
  void drawFlows();
  void drawCreatePreview();
  void drawSelectionRect();
  bool selected(bool isLink, uint64_t id) const;
  void toggle(bool isLink, uint64_t id);
  void setZoom(float newZoom, const ImVec2 &screenPoint);
  void markDirty();
  Node &node(NodeId id);

  Config config;
  Style style;
  // Entries have four components whatever the width of the style field, so the padding and a
  // single float such as the rounding fit the same stack.
  std::vector<std::pair<StyleVar, ImVec4>> varStack;
  std::vector<std::pair<StyleColor, ImVec4>> colorStack;

  Canvas canvas;
  CanvasView view;
  ImVec2 layoutSize; // canvas size the view was last laid out for
  // This frame's opaque background, cleared when the draw data renders.
  ImRect backgroundRect;
  ImVec4 backgroundColor;
  bool inFrame = false;
  bool focused = false;
  bool hovered = false;
  int frame = 0;

  // Adding entries to an unordered_map leaves references to its elements valid but may invalidate
  // iterators, so a Node reference survives insertions until its own entry is erased.
  std::unordered_map<uint64_t, Node> nodes;
  std::unordered_map<uint64_t, Pin> pins;
  std::vector<Link> links;
  std::vector<Link> drawnLinks; // the links of the frame last ended, with their curves
  std::unordered_map<uint64_t, Flow> flows;
  // The node map has no dependable iteration order, so the order of drawing has to be kept apart
  // as lists of ids.
  std::vector<NodeId> drawOrder, previousDrawOrder;
  std::vector<SelectedObject> selection;
  NodeId currentNode;
  PinId currentPin;
  bool inNode = false, inPin = false;
  PinKind currentPinKind = PinKind::Input;
  ImDrawListSplitter nodeSplitter;

  NodeId hoverNode;
  PinId hoverPin;
  LinkId hoverLinkId;

  Action action = Action::None;
  int actionButton = 0;
  ImGuiID actionId = 0;
  bool moved = false;
  bool ctrlAtPress = false;
  ImVec2 pressScreen, pressCanvas;
  NodeId pressNode;
  std::vector<std::pair<NodeId, ImVec2>> dragStart;
  std::vector<SelectedObject> selectionAtPress;
  PinId createStart, createEnd;
  bool createReleased = false;
  bool createRejected = false;
  bool inCreate = false;
  ImVec4 createColor{1, 1, 1, 1};
  float createThickness = 1.0f;
  NodeId contextMenuNode;

  bool navigateRequested = false;
  float navigateDuration = 0;
  std::optional<ImRect> navigateInto;
  // Elapsed over duration is the share of time passed: 0.1 of 0.4 is a quarter. Both start at 0,
  // where that ratio is undefined.
  struct {
    bool active = false;
    ImVec2 fromOrigin, toOrigin;
    float fromZoom = 1, toZoom = 1;
    float elapsed = 0, duration = 0;
  } animation;

  bool settingsDirty = false;
  bool saveFailed = false;
  float dirtyAge = 0;
  // Why the settings file is kept from the saves, where its bytes could not be kept aside.
  std::optional<FileHold> settingsHold;
};

} // namespace ax::NodeEditor
