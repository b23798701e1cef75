// ImVec2 arithmetic from imgui_internal.h.
#include "node_editor/EditorContext.h"

#include "node_editor/EditorSettings.h"
#include "ofGLHeaders.h"

#include <algorithm>
#include <cmath>

namespace ax::NodeEditor {

namespace {

// Keeps a node graph's state between frames and runs one frame of it from begin to end. begin
// settles the view and the running mouse action against the nodes of the frame before, then enters
// canvas space. The host submits nodes, pins and links, and end drops links without drawn pins,
// repeats the hover test on the new geometry, looks for presses and draws the links on top. Nodes
// and pins are found by id in maps, so a position outlives frames in which its node is not drawn.
// Edits go through markDirty and are saved after a quiet spell.
constexpr float minZoom = 0.1f;
constexpr float maxZoom = 4.0f;
constexpr float stepZoomFactor = 1.25f;     // per wheel notch without smooth zoom
constexpr float defaultNavigateDuration = 0.25f;
constexpr float navigateMargin = 40.0f;     // screen pixels around the content
constexpr float linkHitDistance = 5.0f;     // screen pixels
constexpr float saveDelay = 0.5f;           // seconds of quiet before the settings are written
constexpr float gridSpacing = 32.0f;
constexpr float flowDuration = 2.0f;        // seconds a link keeps flowing after the last call
constexpr float flowSpacing = 30.0f;
constexpr float flowSpeed = 150.0f;         // canvas units per second
constexpr float flowRadius = 3.0f;
constexpr ImU32 gridColor = IM_COL32(120, 120, 120, 40);
constexpr ImU32 selectedNodeBorderColor = IM_COL32(255, 176, 50, 255);
constexpr ImU32 selectedLinkColor = IM_COL32(255, 176, 50, 255);
constexpr ImU32 hoveredLinkColor = IM_COL32(50, 176, 255, 255);
constexpr ImU32 rejectedLinkColor = IM_COL32(255, 64, 64, 255);
constexpr ImU32 selectionFillColor = IM_COL32(5, 130, 255, 64);
constexpr ImU32 selectionBorderColor = IM_COL32(5, 130, 255, 128);

float clampZoom(float zoom) { return std::clamp(zoom, minZoom, maxZoom); }

ImVec2 lerp(const ImVec2 &a, const ImVec2 &b, float t) { return a + (b - a) * t; }

ImVec2 bezierPoint(const ImVec2 p[4], float t) { return ImBezierCubicCalc(p[0], p[1], p[2], p[3], t); }

// Projects the point onto the segment and clamps to its ends. A segment of zero length falls back
// to the distance to its start, which avoids a division by zero.
float distanceToSegment(const ImVec2 &p, const ImVec2 &a, const ImVec2 &b) {
  const ImVec2 ab = b - a;
  const float lengthSqr = ImLengthSqr(ab);
  const float t = lengthSqr > 0 ? std::clamp(ImDot(p - a, ab) / lengthSqr, 0.0f, 1.0f) : 0.0f;
  return std::sqrt(ImLengthSqr(p - (a + ab * t)));
}

// A cubic Bezier curve stays inside the hull of its four control points, so their box contains the
// curve, though often with room to spare.
ImRect curveBounds(const ImVec2 p[4]) {
  ImRect bounds(p[0], p[0]);
  for (int i = 1; i < 4; ++i)
    bounds.Add(p[i]);
  return bounds;
}

} // namespace

// Restores positions, node selection and view. A restored node has no size until it is drawn. A
// saved view size goes into layoutSize, so the first begin adapts the view if the canvas has a
// different size by then.
EditorContext::EditorContext(const Config &config) : config(config) {
  const EditorSettings settings = EditorSettings::load(config.SettingsFile);
  settingsHold = settings.hold;
  // Else each start would copy the same bytes again until something moved. A file that could
  // not be read is left for the next start to read, unless something moves.
  settingsDirty = settings.copiedAside;
  for (const auto &[id, position] : settings.nodePositions)
    nodes[id].position = position;
  for (uint64_t id : settings.selectedNodes)
    selection.push_back({false, id});
  if (settings.hasView) {
    view.origin = settings.viewOrigin;
    view.zoom = clampZoom(settings.viewZoom);
    layoutSize = settings.viewSize;
  }
}

EditorContext::~EditorContext() { saveSettings(); }

// Links in the selection are left out, and the view counts as present once a canvas of at least
// one pixel each way has been seen.
void EditorContext::saveSettings() {
  if (!settingsDirty)
    return;
  EditorSettings settings;
  for (const auto &[id, node] : nodes)
    settings.nodePositions[id] = node.position;
  for (const SelectedObject &object : selection)
    if (!object.isLink)
      settings.selectedNodes.push_back(object.id);
  settings.hasView = layoutSize.x >= 1 && layoutSize.y >= 1;
  settings.viewOrigin = view.origin;
  settings.viewZoom = view.zoom;
  settings.viewSize = layoutSize;
  // A save that could not be made leaves the settings dirty: the next edit, or the editor going,
  // tries it again.
  saveFailed = !EditorSettings::releaseHold(config.SettingsFile, settingsHold) || !settings.save(config.SettingsFile);
  settingsDirty = saveFailed;
  if (!saveFailed)
    settingsHold.reset();
}

// Each edit restarts the quiet period, so a drag is written once it has settled rather than on
// every frame. It also allows another attempt after a failed save.
void EditorContext::markDirty() {
  settingsDirty = true;
  saveFailed = false;
  dirtyAge = 0;
}

// Creates the entry if the id is new, so code that must not add nodes looks in the map instead.
EditorContext::Node &EditorContext::node(NodeId id) { return nodes[id.Get()]; }

// ---- Frame ----

void EditorContext::begin(const char *id, const ImVec2 &size) {
  IM_ASSERT(!inFrame && "ed::Begin without ed::End");
  inFrame = true;
  ++frame;
  // An opaque editor background covers the whole canvas: the child window's own would only be
  // painted over, which costs a software renderer a full fill of the canvas every frame.
  canvas.begin(id, size, style.colors[StyleColor_Bg].w >= 1.0f ? ImGuiWindowFlags_NoBackground : 0);
  // This id stands for the canvas in ImGui's active-item tracking while an action runs.
  actionId = canvas.window()->GetID("##canvas-action");
  focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows);
  hovered = canvasHovered();
  // Set before the steps below, since they convert between screen and canvas through it.
  view.screenMin = canvas.screenRect().Min;
  // These three last for one frame: updateAction sets the context menu node and the link target
  // again when they apply.
  contextMenuNode = 0;
  createEnd = 0;
  createRejected = false;

  // The order matters: the view is final before hovering is tested with it, and updateAction needs
  // the fresh hover result. No node has been drawn yet, so hovering goes by the order and sizes of
  // the previous frame. The mouse is still in screen coordinates throughout.
  applyCanvasSize();
  updateNavigation();
  updateZoom();
  updateHover(previousDrawOrder, view.toCanvas(ImGui::GetIO().MousePos));
  updateAction();
  // ImGui drops an active id that is not renewed during a frame, which would let other widgets
  // react in the middle of a drag.
  if (action != Action::None)
    ImGui::KeepAliveID(actionId);

  canvas.enter(view);
  drawBackground();
}

void EditorContext::end() {
  IM_ASSERT(inFrame && !inNode && "ed::End without ed::Begin or inside a node");
  if (!inFrame)
    return;
  if (!canvas.isEntered())
    canvas.enter(view); // ended while suspended
  ImGuiIO &io = ImGui::GetIO();
  const ImVec2 mouse = io.MousePos; // canvas space while entered

  // Links whose pins were not both drawn in this frame are dropped.
  links.erase(std::remove_if(links.begin(), links.end(), [this](Link &link) { return !curve(link.start, link.end, link.points); }),
              links.end());
  // Tested again because nodes may have moved, grown or appeared since begin; a press is judged by
  // what the user sees in this frame.
  updateHover(drawOrder, mouse);
  hoverLink(mouse);
  handlePress();

  // Links and what goes with them are drawn in a child window begun after every node's own, so
  // that widgets nodes draw in child windows (browsers, scrolling lists) never cover them.
  const ImRect visible = canvas.visibleRect();
  // While the canvas is entered, screen positions are canvas positions, so the visible canvas
  // rectangle places the child window directly.
  ImGui::SetCursorScreenPos(visible.Min);
  ImGui::BeginChild("##links", visible.GetSize(), false,
                    ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar |
                        ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoSavedSettings);
  drawLinks();
  drawFlows();
  drawCreatePreview();
  drawSelectionRect();
  ImGui::EndChild();

  // The canvas background is an item that wants the wheel, so that zooming does not also
  // scroll the windows behind the canvas.
  const ImGuiID backgroundId = canvas.window()->GetID("##canvas-background");
  if (ImGui::ItemAdd(visible, backgroundId) && ImGui::ItemHoverable(visible, backgroundId))
    ImGui::SetItemUsingMouseWheel();

  // Waits until here so that the host's create block has had the frame of the release to accept
  // the link, and the preview has been drawn.
  if (action == Action::CreateLink && createReleased)
    finishAction();
  // By now the nodes of this frame have their sizes. The canvas works with its own copy of the
  // view, so a change here first shows in the next frame.
  if (navigateRequested)
    startNavigation();

  canvas.leave();
  canvas.end();

  if (settingsDirty) {
    dirtyAge += io.DeltaTime;
    // Not during an action, and not again after a failure until something is edited; otherwise a
    // file that cannot be written would be tried every frame.
    if (action == Action::None && dirtyAge >= saveDelay && !saveFailed)
      saveSettings();
  }
  const double now = ImGui::GetTime();
  for (auto it = flows.begin(); it != flows.end();)
    it = now - it->second.lastCall > flowDuration ? flows.erase(it) : std::next(it);
  // Hands this frame's order and links to the next one: the order serves hovering and rectangle
  // selection in begin, the links serve linkCurve. Swapping reuses the vectors' memory.
  previousDrawOrder.swap(drawOrder);
  drawOrder.clear();
  drawnLinks.swap(links);
  links.clear();
  inFrame = false;
}

// Puts window and mouse back into screen coordinates so the host can open popups or other windows
// in the middle of a frame. The test repeats the assertion for builds where assertions are
// compiled out.
void EditorContext::suspend() {
  IM_ASSERT(inFrame && canvas.isEntered());
  if (inFrame && canvas.isEntered())
    canvas.leave();
}

void EditorContext::resume() {
  IM_ASSERT(inFrame && !canvas.isEntered());
  if (inFrame && !canvas.isEntered())
    canvas.enter(view);
}

// Hovering has to survive the editor's own active id, hence the flag for active items; without it
// a link drag would find no target pin.
bool EditorContext::canvasHovered() const {
  // Popups opened from the canvas are not part of it.
  return ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows | ImGuiHoveredFlags_NoPopupHierarchy |
                                ImGuiHoveredFlags_AllowWhenBlockedByActiveItem);
}

// Adapts the view when the canvas changes size. In the vertical fit a height going from 600 to 900
// turns zoom 1 into 1.5, so the same 600 canvas units stay visible. Sizes under a pixel are
// ignored, which keeps the last real size for the comparison and the divisions.
void EditorContext::applyCanvasSize() {
  const ImVec2 size = canvas.screenRect().GetSize();
  if (size.x < 1 || size.y < 1)
    return;
  if (layoutSize.x >= 1 && layoutSize.y >= 1 && (size.x != layoutSize.x || size.y != layoutSize.y)) {
    switch (config.CanvasSizeMode) {
    case CanvasSizeMode::FitVerticalView:
      view.zoom = clampZoom(view.zoom * size.y / layoutSize.y);
      break;
    case CanvasSizeMode::FitHorizontalView:
      view.zoom = clampZoom(view.zoom * size.x / layoutSize.x);
      break;
    case CanvasSizeMode::CenterOnly:
      // Keeps the canvas point in the middle where it is. Going from 800 to 1000 pixels wide at
      // zoom 2 moves the origin by -200 * 0.25 = -50, and the middle stays 200 units right of the
      // old origin, as -50 + 500 = 450 would not at zoom 1.
      view.origin += (layoutSize - size) * (0.5f / view.zoom);
      break;
    }
    markDirty();
  }
  layoutSize = size;
}

// ---- Navigation ----

void EditorContext::setZoom(float newZoom, const ImVec2 &screenPoint) {
  // The canvas point under screenPoint is taken with the old zoom and the origin is then solved so
  // that it lands there again with the new one. The clamped zoom has to be used for that, or the
  // point would slide at the limits.
  const ImVec2 canvasPoint = view.toCanvas(screenPoint);
  view.zoom = clampZoom(newZoom);
  view.origin = canvasPoint - (screenPoint - view.screenMin) / view.zoom;
  animation.active = false;
  markDirty();
}

bool EditorContext::wheelBelongsToCanvas() const {
  // A scrollable window inside a node takes the wheel for itself.
  for (ImGuiWindow *window = ImGui::GetCurrentContext()->HoveredWindow; window && window != canvas.window();
       window = window->ParentWindow)
    if (window->ScrollMax.y > 0 && !(window->Flags & ImGuiWindowFlags_NoScrollWithMouse))
      return false;
  return true;
}

void EditorContext::updateZoom() {
  const ImGuiIO &io = ImGui::GetIO();
  if (!hovered || io.MouseWheel == 0 || !ImGui::IsMousePosValid() || !wheelBelongsToCanvas())
    return;
  float factor;
  if (config.EnableSmoothZoom)
    factor = std::pow(config.SmoothZoomPower, io.MouseWheel);
  else
    factor = std::pow(stepZoomFactor, io.MouseWheel > 0 ? std::max(1.0f, std::round(io.MouseWheel))
                                                         : std::min(-1.0f, std::round(io.MouseWheel)));
  setZoom(view.zoom * factor, io.MousePos);
  // Zooming during a pan takes a new hold on the point under the mouse, so that the next pan step
  // continues from there.
  if (action == Action::Navigate) {
    pressScreen = io.MousePos;
    pressCanvas = view.toCanvas(pressScreen);
  }
}

// A negative duration picks the default. Apart from the immediate case below, the request waits
// for end, when the sizes of this frame's nodes are known.
void EditorContext::navigateToContent(float duration, std::optional<ImRect> into) {
  navigateRequested = true;
  navigateDuration = duration < 0 ? defaultNavigateDuration : duration;
  navigateInto = into;
  // A rectangle fitted at once takes effect now, as a zoom does, from the frame last ended.
  if (into && navigateDuration <= 0)
    startNavigation();
}

// Computes the view that centres the box around the drawn nodes, and either applies it or sets up
// the animation. With no nodes the request is dropped and the view stays.
void EditorContext::startNavigation() {
  navigateRequested = false;
  bool any = false;
  ImRect content;
  // Between frames, the nodes of the frame last ended.
  for (NodeId id : inFrame ? drawOrder : previousDrawOrder) {
    const Node &n = node(id);
    const ImRect r(n.position, n.position + n.size);
    content = any ? ImRect(ImMin(content.Min, r.Min), ImMax(content.Max, r.Max)) : r;
    any = true;
  }
  if (!any)
    return;
  // The part of the canvas on screen: a column its host lays over the canvas's far side would
  // hide the nodes fitted under it.
  const ImRect shown = navigateInto ? *navigateInto : canvas.screenClipRect();
  const ImVec2 size = shown.GetSize();
  // A rectangle asked for is filled to its edges: its host chose its margins.
  const float margin = navigateInto ? 0.0f : navigateMargin;
  // The lower bounds of 1 keep the zoom finite and positive for a tiny canvas or for content
  // without a size.
  const ImVec2 room(std::max(1.0f, size.x - 2 * margin), std::max(1.0f, size.y - 2 * margin));
  const ImVec2 extent(std::max(1.0f, content.GetWidth()), std::max(1.0f, content.GetHeight()));
  // Never magnify beyond 100%: fitting one node should not blow it up.
  const float zoom = clampZoom(std::min({room.x / extent.x, room.y / extent.y, 1.0f}));
  // The middle of the shown part need not be the middle of the window, so its offset from the
  // window corner is converted to canvas units and taken off the content's centre.
  const ImVec2 origin = content.GetCenter() - (shown.GetCenter() - view.screenMin) / zoom;
  animation = {};
  if (navigateDuration <= 0) {
    view.origin = origin;
    view.zoom = zoom;
  } else {
    animation.active = true;
    animation.fromOrigin = view.origin;
    animation.fromZoom = view.zoom;
    animation.toOrigin = origin;
    animation.toZoom = zoom;
    animation.duration = navigateDuration;
  }
  markDirty();
}

void EditorContext::updateNavigation() {
  if (!animation.active)
    return;
  animation.elapsed += ImGui::GetIO().DeltaTime;
  const float t = std::min(1.0f, animation.elapsed / animation.duration);
  // Fast at first, slow at the end: halfway through the time, 1 - 0.5 * 0.5 * 0.5 = 0.875 of the
  // way is done. The division above relies on startNavigation activating just animations of
  // positive duration.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t) * (1.0f - t);
  view.zoom = animation.fromZoom + (animation.toZoom - animation.fromZoom) * eased;
  view.origin = lerp(animation.fromOrigin, animation.toOrigin, eased);
  animation.active = t < 1.0f;
  markDirty();
}

// ---- Hovering and interaction ----

void EditorContext::updateHover(const std::vector<NodeId> &order, const ImVec2 &mouse) {
  hoverNode = 0;
  hoverPin = 0;
  if (!hovered || !ImGui::IsMousePosValid(&mouse))
    return;
  // Nodes drawn later lie on top, so the search runs backwards and stops at the first node under
  // the mouse. Pins of a node covered at that point are therefore not found.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    const Node &n = node(*it);
    if (!ImRect(n.position, n.position + n.size).Contains(mouse))
      continue;
    hoverNode = *it;
    // No early exit here: where pins overlap, the one submitted last wins.
    for (PinId pinId : n.pins) {
      const Pin &pin = pins[pinId.Get()];
      const ImVec2 min = n.position + pin.offset;
      if (ImRect(min, min + pin.size).Contains(mouse))
        hoverPin = pinId;
    }
    return;
  }
}

void EditorContext::hoverLink(const ImVec2 &mouse) {
  hoverLinkId = 0;
  if (!hovered || !ImGui::IsMousePosValid(&mouse))
    return;
  for (auto it = links.rbegin(); it != links.rend(); ++it) {
    // The tolerance is a fixed distance on screen, so it grows in canvas units when zoomed out. A
    // link 4 thick at zoom 0.5 is hit within 2 + 10 = 12 units.
    const float reach = std::max(it->thickness * 0.5f, 0.0f) + linkHitDistance / view.zoom;
    ImRect bounds = curveBounds(it->points);
    bounds.Expand(reach);
    if (!bounds.Contains(mouse))
      continue;
    // The curve is tested as 24 straight pieces, after the cheaper box test has ruled out distant
    // links.
    constexpr int samples = 24;
    ImVec2 previous = it->points[0];
    for (int i = 1; i <= samples; ++i) {
      const ImVec2 next = bezierPoint(it->points, (float)i / samples);
      if (distanceToSegment(mouse, previous, next) <= reach) {
        hoverLinkId = it->id;
        return;
      }
      previous = next;
    }
  }
}

// Called while the canvas is entered, when ImGui's mouse is in canvas coordinates, so the screen
// position comes from the canvas. Taking the active id keeps other widgets from reacting to the
// drag.
void EditorContext::startAction(Action newAction, int button) {
  action = newAction;
  actionButton = button;
  pressScreen = canvas.screenMouse();
  pressCanvas = view.toCanvas(pressScreen);
  moved = false;
  createReleased = false;
  ImGui::SetActiveID(actionId, canvas.window());
}

void EditorContext::finishAction() {
  // Released just if it is still the editor's, since another widget may have become active in the
  // meantime.
  if (ImGui::GetActiveID() == actionId)
    ImGui::ClearActiveID();
  action = Action::None;
  moved = false;
  pressNode = 0;
  createStart = 0;
  createReleased = false;
  dragStart.clear();
  selectionAtPress.clear();
}

// Runs in end, after the nodes' widgets have had their chance at the click. One action runs at a
// time, and the first matching button starts it.
void EditorContext::handlePress() {
  const ImGuiContext &g = *ImGui::GetCurrentContext();
  if (action != Action::None || !hovered)
    return;
  // A widget inside a node that took this click keeps it.
  if (g.ActiveId != 0 && g.ActiveIdIsJustActivated)
    return;
  for (int button = 0; button < ImGuiMouseButton_COUNT; ++button) {
    if (!ImGui::IsMouseClicked(button))
      continue;
    // Selecting and dragging are checked first, so a button configured for both these and
    // navigation does not pan.
    if (button == config.SelectButtonIndex || button == config.DragButtonIndex) {
      pressPrimary(button);
    } else if (button == config.NavigateButtonIndex || button == config.ContextMenuButtonIndex) {
      startAction(Action::Navigate, button);
      pressNode = hoverNode;
    } else {
      continue;
    }
    ImGui::FocusWindow(canvas.window());
    return;
  }
}

// Picks the target in order of pin, link, node and empty canvas. Links come before nodes because
// they are drawn over them.
void EditorContext::pressPrimary(int button) {
  const bool selects = button == config.SelectButtonIndex;
  const bool drags = button == config.DragButtonIndex;
  // Remembered for the release, by which time the key may have been let go.
  ctrlAtPress = ImGui::GetIO().KeyCtrl;
  if (selects && hoverPin) {
    startAction(Action::CreateLink, button);
    createStart = hoverPin;
    return;
  }
  if (selects && hoverLinkId) {
    if (ctrlAtPress)
      toggle(true, hoverLinkId);
    else
      selection = {{true, hoverLinkId.Get()}};
    markDirty();
    return;
  }
  if (hoverNode) {
    const NodeId pressed = hoverNode;
    if (selects) {
      // A Ctrl click that deselects a node ends here, so the same press cannot drag it.
      if (ctrlAtPress && selected(false, pressed)) {
        deselectNode(pressed);
        return;
      }
      // A plain press on a node that is already selected leaves the selection alone, so that the
      // whole group can be dragged. updateAction narrows it to this node if the press turns out to
      // be a click.
      if (ctrlAtPress || !selected(false, pressed))
        selectNode(pressed, ctrlAtPress);
    }
    if (drags) {
      dragStart.clear();
      // Dragging a selected node takes the other selected ones along; an unselected node, possible
      // when separate buttons select and drag, moves alone. The count check skips selected ids
      // without a node, which the lookup after it would otherwise create.
      if (selected(false, pressed)) {
        for (const SelectedObject &object : selection)
          if (!object.isLink && nodes.count(object.id))
            dragStart.emplace_back(object.id, nodes[object.id].position);
      } else {
        dragStart.emplace_back(pressed, node(pressed).position);
      }
      startAction(Action::DragNodes, button);
      pressNode = pressed;
    }
    return;
  }
  if (selects) {
    // With Ctrl the rectangle adds to what was selected; otherwise it starts from nothing.
    selectionAtPress = ctrlAtPress ? selection : std::vector<SelectedObject>();
    startAction(Action::SelectRect, button);
  }
}

// Advances the running action from begin, with the mouse in screen coordinates. The release is
// detected by the button no longer being down, whether or not the mouse is still over the canvas.
void EditorContext::updateAction() {
  const ImGuiIO &io = ImGui::GetIO();
  if (action == Action::None)
    return;
  const bool down = io.MouseDown[actionButton];
  // Stays set until the action finishes, so a drag that returns to its starting point is not taken
  // for a click.
  if (down && !moved && ImGui::IsMouseDragging(actionButton))
    moved = true;

  switch (action) {
  case Action::None:
    break;
  case Action::DragNodes:
    if (down) {
      if (moved) {
        // Measured from the press rather than added up frame by frame, so no rounding error
        // gathers. Sixty pixels at zoom 0.5 move the nodes 120 canvas units from where they
        // started.
        const ImVec2 travel = (io.MousePos - pressScreen) / view.zoom;
        for (const auto &[id, start] : dragStart)
          node(id).position = start + travel;
        markDirty();
      }
    } else {
      // A click (no drag) on one of several selected nodes selects it alone.
      if (!moved && !ctrlAtPress && pressNode && actionButton == config.SelectButtonIndex)
        selectNode(pressNode, false);
      finishAction();
    }
    break;
  case Action::SelectRect:
    if (down) {
      if (moved)
        selectInRect();
    } else {
      if (!moved && !ctrlAtPress)
        clearSelection();
      finishAction();
    }
    break;
  case Action::CreateLink:
    // The pin the drag came from is no target, so releasing over it creates nothing.
    createEnd = hoverPin != createStart ? hoverPin : PinId(0);
    // The create block of this frame sees the release; End finishes the action.
    if (!down)
      createReleased = true;
    break;
  case Action::Navigate:
    if (down) {
      if (moved && actionButton == config.NavigateButtonIndex) {
        // Solves for the origin that keeps the canvas point grabbed at the press under the mouse.
        // A pan also ends a running navigation, which would otherwise overwrite the origin in the
        // next frame.
        view.origin = pressCanvas - (io.MousePos - view.screenMin) / view.zoom;
        animation.active = false;
        markDirty();
      }
    } else {
      // The context menu comes with a click on release. Pressed on empty canvas, pressNode is 0
      // and no node menu is reported.
      if (!moved && actionButton == config.ContextMenuButtonIndex)
        contextMenuNode = pressNode;
      finishAction();
    }
    break;
  }
}

void EditorContext::selectInRect() {
  const ImVec2 mouse = view.toCanvas(ImGui::GetIO().MousePos);
  const ImRect area(ImMin(pressCanvas, mouse), ImMax(pressCanvas, mouse));
  // Rebuilt from the selection at the press on each call, so nodes the shrinking rectangle no
  // longer touches drop out again. Touching is enough; a node need not lie wholly inside.
  selection = selectionAtPress;
  for (NodeId id : previousDrawOrder) {
    const Node &n = node(id);
    if (area.Overlaps(ImRect(n.position, n.position + n.size)) && !selected(false, id))
      selection.push_back({false, id.Get()});
  }
  markDirty();
}

// True for the rest of the one frame in which the click was released, as begin clears the node.
bool EditorContext::showNodeContextMenu(NodeId *node) const {
  if (!contextMenuNode)
    return false;
  if (node)
    *node = contextMenuNode;
  return true;
}

// ---- Nodes, pins, links ----

void EditorContext::beginNode(NodeId id) {
  IM_ASSERT(inFrame && canvas.isEntered() && !inNode);
  Node &n = node(id);
  n.drawnFrame = frame;
  n.pins.clear();
  drawOrder.push_back(id);
  currentNode = id;
  inNode = true;

  ImGui::PushID((const void *)(uintptr_t)id.Get());
  // The node's size is known after its content, yet its background must lie beneath. The content
  // therefore goes to channel 1, and endNode fills channel 0 before merging.
  nodeSplitter.Split(ImGui::GetWindowDrawList(), 2);
  nodeSplitter.SetCurrentChannel(ImGui::GetWindowDrawList(), 1);
  ImGui::SetCursorScreenPos(n.position + ImVec2(style.nodePadding.x, style.nodePadding.y));
  ImGui::BeginGroup();
}

void EditorContext::endNode() {
  IM_ASSERT(inNode && !inPin);
  ImGui::EndGroup();
  Node &n = node(currentNode);
  // The padding holds left, top, right and bottom in x, y, z and w; beginNode applied the first
  // two.
  const ImVec2 contentMax = ImGui::GetItemRectMax() + ImVec2(style.nodePadding.z, style.nodePadding.w);
  n.size = ImMax(contentMax - n.position, ImVec2(0, 0));

  ImDrawList *drawList = ImGui::GetWindowDrawList();
  const ImRect r(n.position, n.position + n.size);
  // A node out of view skips its frame but still gets its size, and the merge and PopID below have
  // to run for it too.
  if (canvas.visibleRect().Overlaps(r)) {
    nodeSplitter.SetCurrentChannel(drawList, 0);
    drawList->AddRectFilled(r.Min, r.Max, ImGui::GetColorU32(style.colors[StyleColor_NodeBg]), style.nodeRounding);
    nodeSplitter.SetCurrentChannel(drawList, 1);
    const bool isSelected = selected(false, currentNode);
    const float width = isSelected ? style.selectedNodeBorderWidth : style.nodeBorderWidth;
    if (width > 0)
      drawList->AddRect(r.Min, r.Max,
                        isSelected ? selectedNodeBorderColor : ImGui::GetColorU32(style.colors[StyleColor_NodeBorder]),
                        style.nodeRounding, 0, width);
  }
  nodeSplitter.Merge(drawList);
  ImGui::PopID();
  inNode = false;
  currentNode = 0;
}

void EditorContext::beginPin(PinId id, PinKind kind) {
  IM_ASSERT(inNode && !inPin);
  currentPin = id;
  currentPinKind = kind;
  inPin = true;
  ImGui::BeginGroup();
}

void EditorContext::endPin() {
  IM_ASSERT(inPin);
  ImGui::EndGroup();
  inPin = false;
  // A pin without an id is drawn but takes no part in linking.
  if (!currentPin)
    return;
  Node &n = node(currentNode);
  Pin &pin = pins[currentPin.Get()];
  pin.node = currentNode;
  pin.kind = currentPinKind;
  // Stored relative to the node, so the pin follows when the node is moved before it is drawn
  // again.
  pin.offset = ImGui::GetItemRectMin() - n.position;
  pin.size = ImGui::GetItemRectSize();
  pin.drawnFrame = frame;
  n.pins.push_back(currentPin);
  currentPin = 0;
}

// The curve points stay empty until end computes them, so a link may be submitted before the nodes
// it joins. Calls with a zero id are ignored.
void EditorContext::link(LinkId id, PinId startPin, PinId endPin, const ImVec4 &color, float thickness) {
  if (!inFrame || !id || !startPin || !endPin)
    return;
  links.push_back({id, startPin, endPin, ImGui::GetColorU32(color), thickness, {}});
}

// Calling again for the same link restarts its fade and replaces the direction.
void EditorContext::flow(LinkId id, FlowDirection direction) {
  if (id)
    flows[id.Get()] = {ImGui::GetTime(), direction};
}

// Gives the point where a link meets a pin and the way it leaves: the middle of the right edge
// going right for an output, of the left edge going left otherwise. Fails for a pin not drawn in
// the current frame, as its stored place may be out of date.
bool EditorContext::pinAnchor(PinId id, ImVec2 *point, ImVec2 *direction) const {
  const auto pin = pins.find(id.Get());
  if (pin == pins.end() || pin->second.drawnFrame != frame)
    return false;
  const auto owner = nodes.find(pin->second.node.Get());
  if (owner == nodes.end())
    return false;
  const ImVec2 min = owner->second.position + pin->second.offset;
  const bool output = pin->second.kind == PinKind::Output;
  *point = ImVec2(output ? min.x + pin->second.size.x : min.x, min.y + pin->second.size.y * 0.5f);
  *direction = ImVec2(output ? 1.0f : -1.0f, 0.0f);
  return true;
}

bool EditorContext::curve(PinId start, PinId end, ImVec2 points[4]) const {
  ImVec2 a, aDirection, b, bDirection;
  if (!pinAnchor(start, &a, &aDirection) || !pinAnchor(end, &b, &bDirection))
    return false;
  // The handles are 0.4 of the distance between the pins, within limits: 300 units apart gives
  // 120, 50 apart is raised from 20 to 40, and 1000 apart is cut from 400 to 250.
  const float strength = std::clamp(std::sqrt(ImLengthSqr(b - a)) * 0.4f, 40.0f, 250.0f);
  points[0] = a;
  points[1] = a + aDirection * strength;
  points[2] = b + bDirection * strength;
  points[3] = b;
  return true;
}

// ---- Link creation ----

bool EditorContext::beginCreate(const ImVec4 &color, float thickness) {
  inCreate = true;
  createColor = color;
  createThickness = thickness;
  return action == Action::CreateLink;
}

// True while the drag is over a pin other than its start. The pins come in the order of the drag,
// so the start may be an input and the end an output.
bool EditorContext::queryNewLink(PinId *startPin, PinId *endPin) {
  if (!inCreate || action != Action::CreateLink || !createEnd)
    return false;
  if (startPin)
    *startPin = createStart;
  if (endPin)
    *endPin = createEnd;
  return true;
}

// True just in the frame of the release, since end then finishes the action. A rejection counts if
// it is made before this call in the same frame.
bool EditorContext::acceptNewItem() {
  return inCreate && action == Action::CreateLink && createEnd && createReleased && !createRejected;
}

void EditorContext::rejectNewItem() {
  if (inCreate && action == Action::CreateLink)
    createRejected = true;
}

void EditorContext::endCreate() { inCreate = false; }

// ---- Selection ----

bool EditorContext::selected(bool isLink, uint64_t id) const {
  return std::find(selection.begin(), selection.end(), SelectedObject{isLink, id}) != selection.end();
}

void EditorContext::toggle(bool isLink, uint64_t id) {
  const auto it = std::find(selection.begin(), selection.end(), SelectedObject{isLink, id});
  if (it != selection.end())
    selection.erase(it);
  else
    selection.push_back({isLink, id});
  markDirty();
}

// Writes at most size ids and returns how many were written, not how many are selected.
int EditorContext::selectedNodes(NodeId *out, int size) const {
  int count = 0;
  for (const SelectedObject &object : selection)
    if (!object.isLink && count < size)
      out[count++] = object.id;
  return count;
}

int EditorContext::selectedLinks(LinkId *out, int size) const {
  int count = 0;
  for (const SelectedObject &object : selection)
    if (object.isLink && count < size)
      out[count++] = object.id;
  return count;
}

// Without append, an id of 0 leaves the selection empty.
void EditorContext::selectNode(NodeId id, bool append) {
  if (!append)
    selection.clear();
  if (id && !selected(false, id))
    selection.push_back({false, id.Get()});
  markDirty();
}

void EditorContext::deselectNode(NodeId id) {
  const auto it = std::find(selection.begin(), selection.end(), SelectedObject{false, id.Get()});
  if (it == selection.end())
    return;
  selection.erase(it);
  markDirty();
}

void EditorContext::clearSelection() {
  if (selection.empty())
    return;
  selection.clear();
  markDirty();
}

bool EditorContext::isNodeSelected(NodeId id) const { return selected(false, id); }

// ---- Node queries ----

void EditorContext::setNodePosition(NodeId id, const ImVec2 &position) {
  if (!id)
    return;
  Node &n = node(id);
  // A host may set the same position every frame; counting that as an edit would restart the quiet
  // period each time and put off the save.
  if (n.position.x == position.x && n.position.y == position.y)
    return;
  n.position = position;
  markDirty();
}

ImVec2 EditorContext::nodePosition(NodeId id) const {
  const auto it = nodes.find(id.Get());
  return it == nodes.end() ? ImVec2(0, 0) : it->second.position;
}

ImVec2 EditorContext::nodeSize(NodeId id) const {
  const auto it = nodes.find(id.Get());
  return it == nodes.end() ? ImVec2(0, 0) : it->second.size;
}

// Unlike pinAnchor, this also answers for pins not drawn in this frame, from their last known
// offset.
ImVec2 EditorContext::pinPosition(PinId id) const {
  const auto pin = pins.find(id.Get());
  if (pin == pins.end())
    return ImVec2(0, 0);
  return nodePosition(pin->second.node) + pin->second.offset;
}

ImVec2 EditorContext::pinSize(PinId id) const {
  const auto pin = pins.find(id.Get());
  return pin == pins.end() ? ImVec2(0, 0) : pin->second.size;
}

// Searches the links of the frame last ended, so the points are available before this frame's
// links are submitted. They are in canvas coordinates.
bool EditorContext::linkCurve(LinkId id, ImVec2 points[4]) const {
  for (const Link &link : drawnLinks)
    if (link.id == id) {
      std::copy(link.points, link.points + 4, points);
      return true;
    }
  return false;
}

// ---- Drawing ----

// Clears the editor's visible canvas to its opaque background colour, in the frame buffer the
// draw data goes to.
void EditorContext::clearBackground(const ImDrawList *, const ImDrawCmd *cmd) {
  const auto *editor = static_cast<const EditorContext *>(cmd->UserCallbackData);
  const ImDrawData *data = ImGui::GetDrawData();
  if (!data)
    return;
  const ImVec2 scale = data->FramebufferScale;
  const ImRect &r = editor->backgroundRect;
  // OpenGL counts rows from the bottom, so top and bottom trade places. On a display 600 high at
  // scale 2, a rectangle from y 100 to 500 becomes rows 200 to 1000 of 1200.
  const float height = data->DisplaySize.y * scale.y;
  const int x0 = (int)std::lround((r.Min.x - data->DisplayPos.x) * scale.x);
  const int x1 = (int)std::lround((r.Max.x - data->DisplayPos.x) * scale.x);
  const int y0 = (int)std::lround(height - (r.Max.y - data->DisplayPos.y) * scale.y);
  const int y1 = (int)std::lround(height - (r.Min.y - data->DisplayPos.y) * scale.y);
  if (x1 <= x0 || y1 <= y0)
    return;
  GLfloat previous[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, previous);
  const ImVec4 &c = editor->backgroundColor;
  // The scissor box limits glClear to the canvas; without it the whole frame buffer would be
  // cleared.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x0, y0, x1 - x0, y1 - y0);
  glClearColor(c.x, c.y, c.z, c.w);
  glClear(GL_COLOR_BUFFER_BIT);
  glClearColor(previous[0], previous[1], previous[2], previous[3]);
}

void EditorContext::drawBackground() {
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  const ImRect visible = canvas.visibleRect();
  // An opaque background replaces whatever lay under the canvas: clearing its rectangle costs a
  // software renderer far less than blending a rectangle over every pixel of it.
  const ImU32 bg = ImGui::GetColorU32(style.colors[StyleColor_Bg]);
  if ((bg & IM_COL32_A_MASK) == IM_COL32_A_MASK) {
    // The callback needs screen coordinates, because the canvas does not transform what is stored
    // here.
    backgroundRect = canvas.screenClipRect();
    backgroundColor = ImGui::ColorConvertU32ToFloat4(bg);
    drawList->AddCallback(clearBackground, this);
  } else {
    drawList->AddRectFilled(visible.Min, visible.Max, bg);
  }
  // Lines closer than 8 pixels are left out: at zoom 0.2 they would be 6.4 pixels apart.
  if (gridSpacing * view.zoom < 8.0f)
    return;
  // Drawn in canvas units and scaled later, this comes out one pixel wide on screen at any zoom.
  const float thickness = 1.0f / view.zoom;
  // Starting at a multiple of the spacing ties the grid to the canvas, so it moves with panning. A
  // left edge at -50 starts at -64.
  for (float x = std::floor(visible.Min.x / gridSpacing) * gridSpacing; x < visible.Max.x; x += gridSpacing)
    drawList->AddLine(ImVec2(x, visible.Min.y), ImVec2(x, visible.Max.y), gridColor, thickness);
  for (float y = std::floor(visible.Min.y / gridSpacing) * gridSpacing; y < visible.Max.y; y += gridSpacing)
    drawList->AddLine(ImVec2(visible.Min.x, y), ImVec2(visible.Max.x, y), gridColor, thickness);
}

void EditorContext::drawLinks() {
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  const ImRect visible = canvas.visibleRect();
  for (const Link &link : links) {
    const ImVec2 *p = link.points;
    if (!visible.Overlaps(curveBounds(p)))
      continue;
    const float screenLength = std::sqrt(ImLengthSqr(p[3] - p[0])) * view.zoom;
    // About one piece per 12 screen pixels between the ends: 300 pixels give 25 pieces, with 8 and
    // 48 as limits.
    const int segments = std::clamp((int)(screenLength / 12.0f), 8, 48);
    const float thickness = std::max(link.thickness, 1.0f / view.zoom);
    const bool isSelected = selected(true, link.id);
    // The highlight goes beneath the link as a wider stroke and shows 2 pixels on either side.
    // Selection takes precedence over hovering.
    if (isSelected || link.id == hoverLinkId)
      drawList->AddBezierCubic(p[0], p[1], p[2], p[3], isSelected ? selectedLinkColor : hoveredLinkColor,
                               thickness + 4.0f / view.zoom, segments);
    drawList->AddBezierCubic(p[0], p[1], p[2], p[3], link.color, thickness, segments);
  }
}

void EditorContext::drawFlows() {
  // Below zoom 0.4 the markers would be less than 12 pixels apart, so none are drawn.
  if (flows.empty() || flowSpacing * view.zoom < 12.0f)
    return;
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  const ImRect visible = canvas.visibleRect();
  const double now = ImGui::GetTime();
  for (const Link &link : links) {
    const auto it = flows.find(link.id.Get());
    if (it == flows.end() || !visible.Overlaps(curveBounds(link.points)))
      continue;
    const float age = (float)(now - it->second.lastCall);
    // end removes expired flows after drawing, so one can still turn up here; its alpha would go
    // below zero.
    if (age > flowDuration)
      continue;
    ImVec4 color = ImGui::ColorConvertU32ToFloat4(link.color);
    color.w *= 1.0f - age / flowDuration;
    const ImU32 markerColor = ImGui::GetColorU32(color);

    // Markers at equal distances along the curve, moving with time.
    constexpr int samples = 32;
    ImVec2 points[samples + 1];
    // Running lengths along the sampled curve. Equal steps of the Bezier parameter are not equal
    // distances, so the markers are placed by length instead.
    float lengths[samples + 1] = {0};
    points[0] = link.points[0];
    for (int i = 1; i <= samples; ++i) {
      points[i] = bezierPoint(link.points, (float)i / samples);
      lengths[i] = lengths[i - 1] + std::sqrt(ImLengthSqr(points[i] - points[i - 1]));
    }
    // The offset of the first marker grows with time and wraps at the spacing: after 1.1 seconds,
    // 165 units leave 15. Backward flow counts it down instead, which moves the markers from the
    // end to the start.
    float phase = std::fmod((float)(now * flowSpeed), flowSpacing);
    if (it->second.direction == FlowDirection::Backward)
      phase = flowSpacing - phase;
    int segment = 1;
    for (float distance = phase; distance < lengths[samples]; distance += flowSpacing) {
      // The distance just grows, so the segment search carries on from the previous marker instead
      // of starting over.
      while (segment < samples && lengths[segment] < distance)
        ++segment;
      const float span = lengths[segment] - lengths[segment - 1];
      const float t = span > 0 ? (distance - lengths[segment - 1]) / span : 0.0f;
      drawList->AddCircleFilled(lerp(points[segment - 1], points[segment], t), flowRadius + link.thickness * 0.5f,
                                markerColor, 8);
    }
  }
}

void EditorContext::drawCreatePreview() {
  if (action != Action::CreateLink)
    return;
  ImVec2 a, aDirection, b, bDirection;
  if (!pinAnchor(createStart, &a, &aDirection))
    return;
  // With no target the curve ends at the mouse, which is in canvas coordinates here, and arrives
  // as if at a pin of the opposite kind. The shape otherwise follows curve, so an accepted link
  // looks like its preview.
  if (!createEnd || !pinAnchor(createEnd, &b, &bDirection)) {
    b = ImGui::GetIO().MousePos;
    bDirection = aDirection * -1.0f;
  }
  const float strength = std::clamp(std::sqrt(ImLengthSqr(b - a)) * 0.4f, 40.0f, 250.0f);
  const ImU32 color = createRejected ? rejectedLinkColor : ImGui::GetColorU32(createColor);
  ImGui::GetWindowDrawList()->AddBezierCubic(a, a + aDirection * strength, b + bDirection * strength, b, color,
                                             std::max(createThickness, 1.0f / view.zoom), 32);
}

void EditorContext::drawSelectionRect() {
  if (action != Action::SelectRect || !moved)
    return;
  const ImVec2 mouse = ImGui::GetIO().MousePos;
  // The corner from the press is kept in canvas coordinates, so it stays on the same spot of the
  // canvas if the view changes during the drag.
  const ImVec2 min = ImMin(pressCanvas, mouse), max = ImMax(pressCanvas, mouse);
  ImDrawList *drawList = ImGui::GetWindowDrawList();
  drawList->AddRectFilled(min, max, selectionFillColor);
  drawList->AddRect(min, max, selectionBorderColor, 0, 0, 1.0f / view.zoom);
}

// ---- Style ----

void EditorContext::pushStyleVar(StyleVar var, const ImVec4 &value) {
  // Variables with a single value use x alone, both here and in popStyleVar. A new variable needs
  // a case in both switches.
  ImVec4 previous;
  switch (var) {
  case StyleVar_NodePadding:
    previous = style.nodePadding;
    style.nodePadding = value;
    break;
  case StyleVar_NodeRounding:
    previous.x = style.nodeRounding;
    style.nodeRounding = value.x;
    break;
  case StyleVar_NodeBorderWidth:
    previous.x = style.nodeBorderWidth;
    style.nodeBorderWidth = value.x;
    break;
  case StyleVar_SelectedNodeBorderWidth:
    previous.x = style.selectedNodeBorderWidth;
    style.selectedNodeBorderWidth = value.x;
    break;
  }
  varStack.emplace_back(var, previous);
}

void EditorContext::popStyleVar(int count) {
  IM_ASSERT(count <= (int)varStack.size() && "ed::PopStyleVar without a push");
  // Restores in reverse order of the pushes, so a variable pushed twice gets its first value back
  // last. The check for an empty stack covers builds without assertions.
  for (; count > 0 && !varStack.empty(); --count) {
    const auto [var, value] = varStack.back();
    varStack.pop_back();
    switch (var) {
    case StyleVar_NodePadding:
      style.nodePadding = value;
      break;
    case StyleVar_NodeRounding:
      style.nodeRounding = value.x;
      break;
    case StyleVar_NodeBorderWidth:
      style.nodeBorderWidth = value.x;
      break;
    case StyleVar_SelectedNodeBorderWidth:
      style.selectedNodeBorderWidth = value.x;
      break;
    }
  }
}

void EditorContext::pushStyleColor(StyleColor color, const ImVec4 &value) {
  // The old colour has to be saved before the next line overwrites it.
  colorStack.emplace_back(color, style.colors[color]);
  style.colors[color] = value;
}

void EditorContext::popStyleColor(int count) {
  IM_ASSERT(count <= (int)colorStack.size() && "ed::PopStyleColor without a push");
  for (; count > 0 && !colorStack.empty(); --count) {
    style.colors[colorStack.back().first] = colorStack.back().second;
    colorStack.pop_back();
  }
}

} // namespace ax::NodeEditor
