#include "editor/TutorialView.h"

#include "ImGuiCompat.h"
#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "core/UIStrings.h"
#include "browsers/DragPayloads.h"
#include "graph/ShaderChainerService.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
constexpr ImGuiWindowFlags HelpPanelFlags = ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_AlwaysUseWindowPadding;

ShaderChainerService *graph() { return ShaderChainerService::getService(); }

bool isBlend(const std::shared_ptr<Connectable> &connectable) {
  return connectable && graph()->isShaderOfType(connectable, ShaderTypeBlend);
}
bool isBlendNode(const std::shared_ptr<Node> &node) { return node && node->type == 1 && isBlend(node->connectable); }

void largeTitle(const std::string &key) { CommonViews::LargeTitle(UIStrings::text(key), false); }
void title(const std::string &key) { CommonViews::Title(UIStrings::text(key), false); }
void atX(float x) { ImGui::SetCursorPosX(x); }

// The arrows bob sideways with time.
void arrow(const char *icon) {
  float t = static_cast<float>(ImGui::GetTime());
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + 5.0f * std::sin(5.0f * t) + 2.0f);
  CommonViews::Icon(icon, 60, 40);
}
void leftArrow() { arrow("left-arrow.png"); }
void rightArrow() { arrow("right-arrow.png"); }

constexpr float Margin = 10;
// The width a hint keeps for its text: it never starts closer than this to the canvas's right
// edge, and beside a node with less room than this it goes under the node instead.
constexpr float TextRoom = 300;

// Each notch by which the view zooms out to make room for a hint, and how far it may go
// (canvas units per point: a quarter size).
constexpr float RoomZoomStep = 0.8f;
constexpr float MaxUnitsPerPoint = 4.0f;

// Where a hint of this height may start so that it lies inside the visible canvas.
ImVec2 inside(ImVec2 at, const ImRect &area, float height) {
  float right = std::max(area.Min.x + Margin, area.Max.x - TextRoom);
  float bottom = std::max(area.Min.y + Margin, area.Max.y - Margin - height);
  return ImVec2(std::clamp(at.x, area.Min.x + Margin, right), std::clamp(at.y, area.Min.y + Margin, bottom));
}

// The place nearest to at where a step drawn over extent (from its placement point) lies inside
// area and over no node: tried at area's edges and just past each node's sides; none when the
// nodes leave no such place.
std::optional<ImVec2> clearOfNodes(ImVec2 at, const ImRect &extent, const TutorialCanvas &canvas, const ImRect &area) {
  float zoom = canvas.zoom > 0 ? canvas.zoom : 1.0f;
  std::vector<ImRect> nodes;
  for (auto &node : canvas.drawnNodes) {
    ImVec2 p = canvas.toWindow(node->position);
    nodes.emplace_back(p, p + canvas.nodeSize(*node) / zoom);
  }
  auto fits = [&](ImVec2 p) {
    ImRect block(p + extent.Min, p + extent.Max);
    if (!area.Contains(block)) return false;
    for (auto &node : nodes)
      if (block.Overlaps(node)) return false;
    return true;
  };
  if (fits(at)) return at;
  std::vector<float> xs = {at.x, area.Min.x + Margin - extent.Min.x, area.Max.x - Margin - extent.Max.x};
  std::vector<float> ys = {at.y, area.Min.y + Margin - extent.Min.y, area.Max.y - Margin - extent.Max.y};
  for (auto &node : nodes) {
    xs.push_back(node.Max.x + Margin - extent.Min.x), xs.push_back(node.Min.x - Margin - extent.Max.x);
    ys.push_back(node.Max.y + Margin - extent.Min.y), ys.push_back(node.Min.y - Margin - extent.Max.y);
  }
  std::optional<ImVec2> best;
  float bestDistance = FLT_MAX;
  for (float x : xs)
    for (float y : ys) {
      ImVec2 p(x, y), d = p - at;
      float distance = d.x * d.x + d.y * d.y;
      if (distance < bestDistance && fits(p)) best = p, bestDistance = distance;
    }
  return best;
}

// Where a node-anchored step draws: its node's screen position, size and the zoom.
struct Anchor {
  ImVec2 p, s;
  float z;
  Anchor(const TutorialCanvas &canvas, const Node &node)
      : p(canvas.toWindow(node.position)), s(canvas.nodeSize(node)), z(canvas.zoom > 0 ? canvas.zoom : 1.0f) {}
  // Right of the node, 70 % down: where the hints that point at its output sit.
  ImVec2 beside() const { return ImVec2(p.x + (s.x + 20) / z, p.y + 0.7f * s.y / z); }
  ImVec2 below() const { return ImVec2(p.x, p.y + s.y / z + 10); }
};

// Places a step's first item inside the canvas and returns its x, where the step's lines start.
using PlaceAt = std::function<float(ImVec2)>;

std::shared_ptr<Node> nodeFor(const TutorialCanvas &canvas, const std::shared_ptr<Connectable> &connectable) {
  if (!connectable) return nullptr;
  for (auto &node : canvas.drawnNodes)
    if (node->connectable == connectable) return node;
  return nullptr;
}

std::shared_ptr<Node> lastBlendNode(const TutorialCanvas &canvas) {
  std::shared_ptr<Node> last;
  for (auto &node : canvas.drawnNodes)
    if (isBlendNode(node)) last = node;
  return last;
}

bool hasOutputs(const Connectable &connectable) {
  for (auto &[slot, connections] : connectable.outputs)
    if (!connections.empty()) return true;
  return false;
}

// The step at a node that points right of it: the arrow, then a title and an instruction;
// under the node when the canvas leaves no room for the text on its right.
void besideStep(const Anchor &anchor, const ImRect &area, const PlaceAt &placeAt, const char *titleKey,
                const char *instructionKey, float drop = 0) {
  bool room = anchor.beside().x + TextRoom <= area.Max.x;
  float x0 = placeAt(room ? anchor.beside() : anchor.below());
  if (room) {
    leftArrow();
    atX(x0);
    if (drop != 0) ImGui::SetCursorPosY(ImGui::GetCursorPosY() + drop);
  }
  largeTitle(titleKey);
  atX(x0);
  title(instructionKey);
}

// The texts of a step that points at a node's input from its left: they end before the node
// (wrapping there) unless the canvas leaves them no room on that side.
void leftOfNode(const Anchor &anchor, const ImRect &area, float x, const char *titleKey, const char *instructionKey) {
  float edge = anchor.p.x - Margin;
  bool room = edge - TextRoom >= area.Min.x;
  float x0 = room ? std::min(x, edge - TextRoom) : std::max(x, area.Min.x + Margin);
  if (room) ImGui::PushTextWrapPos(edge);
  atX(x0), largeTitle(titleKey);
  atX(x0), title(instructionKey);
  if (room) ImGui::PopTextWrapPos();
}

void paramChanged(const std::shared_ptr<Shader> &blend, const char *name, const std::function<bool(const Parameter &)> &test,
                  bool &latch) {
  if (latch || !blend) return;
  for (auto &parameter : blend->settings->parameters)
    if (parameter->name == name) {
      latch = test(*parameter);
      return;
    }
}
} // namespace

const std::vector<std::string> &TutorialView::textKeys() {
  static const std::vector<std::string> keys = {
      "welcome_title", "welcome_subtitle", "start_guide", "source_drag_instruction", "drop_source_instruction",
      "add_effect_title", "effect_drag_instruction", "drop_effect_title", "connect_source_effect_title",
      "connect_instruction", "complete_connection_title", "drag_to_effect_instruction", "add_second_source_title",
      "add_second_source_instruction", "webcam_video_instruction", "drop_second_source_title",
      "add_blend_effect_title", "drag_blend_effect_instruction", "drop_blend_effect_title", "wrong_effect_title",
      "connect_blend_effect_title", "combine_nodes_instruction", "complete_blend_connection_title",
      "connect_to_blend_instruction", "add_second_blend_connection_title", "second_connection_instruction",
      "complete_second_connection_title", "drop_connection_instruction", "open_shader_info_title",
      "click_blend_instruction", "change_parameters_title", "blend_mode_instruction", "alpha_mode_instruction",
      "other_nodes_instruction", "delete_blend", "blend_shortcut_1", "blend_shortcut_2", "action_buttons_title",
      "undo_instruction", "redo_instruction", "camera_view_instruction", "help_toggle_instruction",
      "clear_canvas_instruction", "scale_to_fit_instruction", "random_chain_instruction", "completion_title",
      "completion_description", "completion_description_2", "completion_description_3", "completion_description_4",
      "stage_mode_title", "stage_mode_subtitle", "stage_mode_description", "stage_mode_action_toggle",
      "stage_mode_action_favorite"};
  return keys;
}

int TutorialView::stepFor(const std::function<bool(Condition)> &holds) {
  if (!holds(HasSource)) return 1;
  if (!holds(HasShader)) return 2;
  if (!holds(HasConnection)) return 3;
  if (!holds(HasTwoSources)) return 4;
  bool deleted = holds(BlendDeleted);
  if (!deleted && !holds(HasBlend)) return 5;
  if (!deleted && !holds(BlendHasInput)) return 6;
  if (!deleted && !holds(BlendHasTwoInputs)) return 7;
  if (!deleted && !holds(ShaderInfoOpen)) return 8;
  // Both latches are asked: the change-parameters step shows which one is still open.
  bool mode = holds(IsBlendModeChanged);
  bool alpha = holds(IsBlendAlphaChanged);
  if (!(mode && alpha)) return 9;
  if (!deleted) return 10;
  if (!holds(HasBlend)) return 11;
  return 12;
}

std::shared_ptr<Shader> TutorialView::firstBlend() {
  for (auto &shader : graph()->allShaders())
    if (isBlend(shader)) return shader;
  return nullptr;
}

bool TutorialView::shaderInfoOpen() { return LayoutStateService::getService()->shaderInfoVisible(); }

bool TutorialView::holds(Condition condition, const TutorialCanvas &canvas) {
  switch (condition) {
  case HasSource: return !VideoSourceService::getService()->videoSources().empty();
  case HasShader: return !graph()->allShaders().empty();
  case HasConnection: return !graph()->allConnections().empty();
  case HasTwoSources: return VideoSourceService::getService()->videoSources().size() >= 2;
  case HasBlend: return firstBlend() != nullptr;
  case BlendHasInput:
    for (auto &connection : graph()->allConnections())
      if (isBlend(connection->end)) return true;
    return false;
  case BlendHasTwoInputs:
    for (auto &connection : graph()->allConnections())
      if (isBlend(connection->end)) return connection->end->inputs.size() > 1;
    return false;
  case ShaderInfoOpen: return shaderInfoOpen();
  case IsBlendModeChanged:
    paramChanged(firstBlend(), "Mode", [](const Parameter &p) { return p.intValue != static_cast<int>(p.defaultValue); },
                 blendModeChanged);
    return blendModeChanged;
  case IsBlendAlphaChanged:
    paramChanged(firstBlend(), "Alpha", [](const Parameter &p) { return std::fabs(p.value - p.defaultValue) > 0.01f; },
                 blendAlphaChanged);
    return blendAlphaChanged;
  case BlendDeleted: return canvas.blendDeleted;
  }
  return false;
}

void TutorialView::draw(const TutorialCanvas &canvas) {
  if (!LayoutStateService::getService()->helpEnabled) return;
  ImVec2 cursor = ImGui::GetCursorPos();
  ImRect area = canvas.visible.GetWidth() > 0 ? canvas.visible : ImRect(ImVec2(0, 0), ImGui::GetWindowSize());
  int step = stepFor([&](Condition condition) { return holds(condition, canvas); });
  // A step that begins, a node added or removed, a canvas that changes size or a view fitted to
  // the nodes may make room for the hint once.
  bool resized = std::fabs(area.GetWidth() - roomArea.x) > 1 || std::fabs(area.GetHeight() - roomArea.y) > 1;
  // The texts wrap elsewhere in a canvas of another size: the steps are measured again.
  if (resized) stepExtents.clear();
  if (step != roomStep || canvas.drawnNodes.size() != roomNodes || resized || canvas.navigating) {
    roomStep = step;
    roomNodes = canvas.drawnNodes.size();
    roomArea = area.GetSize();
    makingRoom = true;
  }
  placement = Placement::None;
  // The step that sends the user to an effects tab keeps that tab in view.
  LayoutStateService::getService()->namedEffectTab = step == 5 ? "Mix" : "";
  // Texts wrap at the canvas's right edge instead of running under the columns beside it.
  ImGui::PushTextWrapPos(area.Max.x - Margin);
  ImVec2 origin = ImGui::GetCursorPos();
  ImDrawList *list = ImGui::GetWindowDrawList();
  int firstVertex = list->VtxBuffer.Size;
  int children = ImGui::GetCurrentWindow()->DC.ChildWindows.Size;
  drawStep(step, canvas, area, origin);
  stepHeights[step] = ImGui::GetCurrentWindow()->DC.CursorMaxPos.y - ImGui::GetWindowPos().y - origin.y;
  ImRect drawn(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  for (int v = firstVertex; v < list->VtxBuffer.Size; ++v) drawn.Add(list->VtxBuffer[v].pos);
  ImVec2 at = ImGui::GetWindowPos() + origin;
  // A child window of the step (the "Okay!" button) draws into a list of its own: its room
  // is in the cursor's extent.
  if (drawn.Min.x <= drawn.Max.x && ImGui::GetCurrentWindow()->DC.ChildWindows.Size > children)
    drawn.Add(ImVec2(drawn.Min.x, ImGui::GetCurrentWindow()->DC.CursorMaxPos.y));
  // Where a step is placed decides where its texts wrap, and so its size: the room it keeps is
  // the largest it was drawn in, so that it does not move back and forth between two places.
  if (drawn.Min.x <= drawn.Max.x) {
    ImRect extent(drawn.Min - at, drawn.Max - at);
    auto [kept, added] = stepExtents.emplace(step, extent);
    if (!added) kept->second.Add(extent);
  }
  ImGui::PopTextWrapPos();
  ImGui::SetCursorPos(cursor);
  makeRoom(canvas, step, area);
}

void TutorialView::makeRoom(const TutorialCanvas &canvas, int step, const ImRect &area) {
  if (!makingRoom || canvas.navigating || placement == Placement::Unmeasured) return;
  // Nodes that fill the canvas leave the hint nowhere to go: the view zooms out a notch a frame
  // until it has a place, never past a quarter size, and then leaves the view to the user.
  if (placement != Placement::Blocked || canvas.zoom / RoomZoomStep > MaxUnitsPerPoint) {
    makingRoom = false;
    return;
  }
  // About the canvas's corner farthest from where the hint wants to be, so the nodes draw away
  // from it and stay in view.
  ImVec2 hint = wanted + stepExtents[step].GetCenter(), middle = area.GetCenter();
  canvas.zoomView(RoomZoomStep, ImVec2(hint.x < middle.x ? area.Max.x : area.Min.x, hint.y < middle.y ? area.Max.y : area.Min.y));
}

void TutorialView::drawStep(int step, const TutorialCanvas &canvas, const ImRect &area, ImVec2 &origin) {
  LayoutStateService *layout = LayoutStateService::getService();
  float browser = layout->browserSize().x;
  float windowHeight = std::floor(layout->windowSize().y);
  const ImGuiPayload *payload = ImGui::GetDragDropPayload();
  bool dragging = ImGui::IsMouseDragging(ImGuiMouseButton_Left);
  float height = stepHeights.count(step) ? stepHeights[step] : 0.0f;
  float x0 = 0;
  float &top = origin.y;
  PlaceAt placeAt = [&](ImVec2 at) {
    at = inside(at, area, height);
    wanted = at;
    placement = Placement::Unmeasured;
    if (stepExtents.count(step)) {
      std::optional<ImVec2> clear = clearOfNodes(at, stepExtents[step], canvas, area);
      placement = clear ? Placement::Clear : Placement::Blocked;
      if (clear) at = *clear;
    }
    ImGui::SetCursorPos(at);
    origin = at;
    return x0 = at.x;
  };

  switch (step) {
  case 1:
    placeAt(ImVec2(browser + 20, 150));
    if (payload) {
      title("drop_source_instruction");
      return;
    }
    largeTitle("welcome_title");
    atX(x0), title("welcome_subtitle");
    CommonViews::LargeSpacing();
    atX(x0), leftArrow();
    atX(x0), title("start_guide");
    CommonViews::LargeSpacing();
    atX(x0), title("source_drag_instruction");
    CommonViews::LargeSpacing();
    ImGui::NewLine();
    return;
  case 2:
    placeAt(ImVec2(browser + 20, windowHeight / 3 + 200));
    if (payload) {
      largeTitle("drop_effect_title");
      CommonViews::LargeSpacing();
      atX(x0 + 200), rightArrow();
      return;
    }
    largeTitle("add_effect_title");
    atX(x0), title("effect_drag_instruction");
    CommonViews::LargeSpacing();
    atX(x0), leftArrow();
    ImGui::NewLine();
    return;
  case 3: {
    if (dragging) {
      auto shaders = graph()->allShaders();
      auto node = nodeFor(canvas, shaders.empty() ? nullptr : shaders.front());
      if (!node) return;
      Anchor anchor(canvas, *node);
      placeAt(ImVec2(anchor.p.x - 60 / anchor.z - 10, anchor.p.y + anchor.s.y * anchor.z / 3 - 20 / anchor.z));
      rightArrow();
      leftOfNode(anchor, area, x0 - 120 / anchor.z, "complete_connection_title", "drag_to_effect_instruction");
      return;
    }
    auto sources = VideoSourceService::getService()->videoSources();
    auto node = nodeFor(canvas, sources.empty() ? nullptr : std::static_pointer_cast<Connectable>(sources.front()));
    if (node) besideStep(Anchor(canvas, *node), area, placeAt, "connect_source_effect_title", "connect_instruction", 30);
    return;
  }
  case 4:
    placeAt(ImVec2(browser + 20, 150));
    if (payload) {
      largeTitle("drop_second_source_title");
      CommonViews::LargeSpacing();
      atX(x0 + 200), rightArrow();
      return;
    }
    largeTitle("add_second_source_title");
    atX(x0), title("add_second_source_instruction");
    CommonViews::LargeSpacing();
    atX(x0), title("webcam_video_instruction");
    CommonViews::LargeSpacing();
    atX(x0), leftArrow();
    ImGui::NewLine();
    return;
  case 5:
    placeAt(ImVec2(browser + 20, windowHeight / 3 + 100));
    if (payload && payload->IsDataType(DragPayloads::NewShader) &&
        DragPayloads::payloadShaderType(payload) == ShaderTypeBlend) {
      largeTitle("drop_blend_effect_title");
      CommonViews::LargeSpacing();
      atX(x0 + layout->nodeLayoutSize().x * 2 / 3), rightArrow();
      return;
    }
    if (payload) {
      largeTitle("wrong_effect_title");
      return;
    }
    largeTitle("add_blend_effect_title");
    atX(x0), title("drag_blend_effect_instruction");
    CommonViews::LargeSpacing();
    atX(x0), leftArrow();
    ImGui::NewLine();
    return;
  case 6: {
    if (dragging) {
      auto blend = lastBlendNode(canvas);
      if (!blend) return;
      Anchor anchor(canvas, *blend);
      placeAt(ImVec2(anchor.p.x - 70, anchor.p.y + 0.5f * anchor.s.y / anchor.z - 20));
      rightArrow();
      leftOfNode(anchor, area, x0 - 400 / anchor.z, "complete_blend_connection_title", "connect_to_blend_instruction");
      return;
    }
    for (auto &node : canvas.chainEndNodes)
      if (node->type == 1 && !isBlendNode(node)) {
        Anchor anchor(canvas, *node);
        besideStep(anchor, area, placeAt, "connect_blend_effect_title", "combine_nodes_instruction");
        CommonViews::LargeSpacing();
        return;
      }
    return;
  }
  case 7: {
    if (dragging) {
      auto blend = lastBlendNode(canvas);
      if (!blend) return;
      Anchor anchor(canvas, *blend);
      placeAt(ImVec2(anchor.p.x + 110 / anchor.z, anchor.p.y + 0.7f * anchor.s.y / anchor.z));
      leftArrow();
      ImGui::SetCursorPosY(top);
      leftOfNode(anchor, area, anchor.p.x - 240, "complete_second_connection_title", "drop_connection_instruction");
      return;
    }
    for (auto &node : canvas.chainEndNodes)
      if (!isBlendNode(node) && node->connectable && !hasOutputs(*node->connectable)) {
        besideStep(Anchor(canvas, *node), area, placeAt, "add_second_blend_connection_title",
                   "second_connection_instruction");
        return;
      }
    return;
  }
  case 8: {
    auto blend = lastBlendNode(canvas);
    if (!blend) return;
    placeAt(Anchor(canvas, *blend).below());
    largeTitle("open_shader_info_title");
    atX(x0), title("click_blend_instruction");
    return;
  }
  case 9:
  case 10:
    placeAt(ImVec2(0.8f * ImGui::GetWindowWidth() - 300, ImGui::GetWindowHeight() / 3));
    largeTitle("change_parameters_title");
    CommonViews::LargeSpacing();
    atX(x0);
    if (step == 10) {
      title("delete_blend");
    } else if (!blendModeChanged) {
      title("blend_mode_instruction");
    } else if (!blendAlphaChanged) {
      title("alpha_mode_instruction");
      CommonViews::LargeSpacing();
      atX(x0), title("other_nodes_instruction");
    }
    return;
  case 11: {
    std::shared_ptr<Node> shader, source;
    for (auto &node : canvas.chainEndNodes) {
      if (!shader && node->type == 1 && !isBlendNode(node)) shader = node;
      if (node->type == 0) source = node;
    }
    if (!shader) return;
    std::shared_ptr<Node> at = dragging ? shader : source;
    if (!at) return;
    Anchor anchor(canvas, *at);
    bool room = anchor.beside().x + TextRoom <= area.Max.x;
    placeAt(room ? anchor.beside() : anchor.below());
    if (room) leftArrow(), CommonViews::LargeSpacing();
    atX(x0), title(dragging ? "blend_shortcut_2" : "blend_shortcut_1");
    return;
  }
  default:
    if (actionsAcknowledged) {
      drawCompletionPopup();
    } else if (!finished) {
      // Over the canvas's lower right corner, its "Okay!" above the action bar.
      placeAt(ImVec2(area.Max.x - 400, area.Max.y - height));
      drawActionButtons();
    }
    return;
  }
}

void TutorialView::drawActionButtons() {
  float x0 = ImGui::GetCursorPosX();
  largeTitle("action_buttons_title");
  struct Row {
    const char *icon, *key;
  };
  for (Row row : {Row{"undo.png", "undo_instruction"}, Row{"redo.png", "redo_instruction"},
                  Row{"camera.png", "camera_view_instruction"}, Row{"help-outline.png", "help_toggle_instruction"},
                  Row{"delete.png", "clear_canvas_instruction"}, Row{"focus.png", "scale_to_fit_instruction"},
                  Row{"dice.png", "random_chain_instruction"}}) {
    atX(x0);
    CommonViews::Icon(row.icon, 20, 20);
    ImGui::SameLine();
    title(row.key);
  }
  ImGui::PushFont(FontService::getService()->font(&FontSet::regular15));
  ImGui::SetCursorPosX(x0 + 180);
  ImGui::BeginChildCompat("##completeHelpChild", ImVec2(50, 50), ImGuiChildFlags_None,
                          ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove |
                              ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse);
  if (ImGui::Button("Okay!")) actionsAcknowledged = true;
  ImGui::EndChild();
  ImGui::PopFont();
}

void TutorialView::drawCompletionPopup() {
  ImGui::SetNextWindowSize(ImVec2(ImGui::GetWindowSize().x / 2, 0));
  ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
  if (ImGui::BeginPopupModal("CompletionPopup", nullptr,
                             ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize)) {
    largeTitle("completion_title");
    CommonViews::LargeSpacing();
    title("completion_description");
    CommonViews::LargeSpacing();
    title("completion_description_2");
    CommonViews::LargeSpacing();
    title("completion_description_3");
    CommonViews::LargeSpacing();
    CommonViews::Subtitle(UIStrings::text("completion_description_4"), false);
    ImGui::PushFont(FontService::getService()->font(&FontSet::medium24));
    ImGui::SetCursorPosX(ImGui::GetContentRegionAvail().x / 2 - 30);
    if (ImGui::Button("Let me in!")) {
      finished = true;
      actionsAcknowledged = false;
      ImGui::CloseCurrentPopup();
    }
    ImGui::PopFont();
    ImGui::EndPopup();
  }
  // Opened after drawing, again whenever something else closed it while this step is current;
  // opening an open popup would hide it again for a frame of sizing.
  if (actionsAcknowledged && !ImGui::IsPopupOpen("CompletionPopup")) ImGui::OpenPopup("CompletionPopup");
}

void TutorialView::drawStageModeHelp() {
  ImVec2 avail = ImGui::GetContentRegionAvail();
  ImGui::BeginChildCompat("stage_mode_help", ImVec2(avail.x / 2 + 10, avail.y), ImGuiChildFlags_Border, HelpPanelFlags);
  // The panels are half a column wide: long texts wrap instead of running out of them.
  ImGui::PushTextWrapPos(0.0f);
  CommonViews::LargeTitle(UIStrings::text("stage_mode_title"));
  CommonViews::LargeSpacing();
  CommonViews::Title(UIStrings::text("stage_mode_subtitle"));
  CommonViews::LargeSpacing();
  CommonViews::Title(UIStrings::text("stage_mode_description"));
  ImGui::PopTextWrapPos();
  ImGui::EndChild();
}

void TutorialView::drawStageModeActions(float footHeight) {
  float top = ImGui::GetCursorPosY();
  CommonViews::ExtraLargeSpacing();
  ImVec2 avail = ImGui::GetContentRegionAvail() - ImVec2(0, footHeight);
  float height = std::max(avail.y / 2, stageActionsHeight);
  // A short column takes the room from the spacing above rather than from the texts.
  if (height > avail.y) ImGui::SetCursorPosY(std::max(top, ImGui::GetCursorPosY() - (height - avail.y)));
  ImGui::SetCursorPosX(avail.x / 2);
  ImGui::BeginChildCompat("stage_mode_actions", ImVec2(avail.x / 2, height), ImGuiChildFlags_Border, HelpPanelFlags);
  ImGui::PushTextWrapPos(0.0f);
  CommonViews::LargeGlyphButton("\xee\xa7\xb4", "nodeModeExample"); // U+E9F4
  ImGui::SameLine();
  title("stage_mode_action_toggle");
  CommonViews::LargeSpacing();
  CommonViews::LargeGlyphButton("\xee\xa1\xbd", "favoriteExample"); // U+E87D
  ImGui::SameLine();
  title("stage_mode_action_favorite");
  ImGui::PopTextWrapPos();
  stageActionsHeight = ImGui::GetCursorPosY() + ImGui::GetStyle().WindowPadding.y;
  ImGui::EndChild();
}
