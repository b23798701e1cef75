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

// A pointing hint's arrow: 60 by 40 across the way it points, with a gap to its node, and
// bobbing back from its tip by up to ArrowBob, never onto the node.
constexpr float ArrowLength = 60, ArrowWidth = 40, ArrowGap = 6, ArrowBob = 10;
// The width at which a pointing hint's texts wrap, and their distance from the arrow.
constexpr float PointerTextWidth = 340, PointerTextGap = 4;

constexpr float Margin = TutorialHintPlacement::Margin;
// The width a hint keeps for its text: it never starts closer than this to the canvas's right edge.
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

ImRect nodeRect(const TutorialCanvas &canvas, const Node &node) {
  ImVec2 p = canvas.toWindow(node.position);
  return ImRect(p, p + canvas.nodeSize(node) / (canvas.zoom > 0 ? canvas.zoom : 1.0f));
}

std::vector<ImRect> nodeRects(const TutorialCanvas &canvas) {
  std::vector<ImRect> nodes;
  for (auto &node : canvas.drawnNodes) nodes.push_back(nodeRect(canvas, *node));
  return nodes;
}

// The part of area beside hint (left of it, right of it, above or below) that holds the nodes at
// the largest size, never past a quarter; none where they do not fit at that.
std::optional<ImRect> roomBeside(const TutorialCanvas &canvas, const ImRect &area, ImRect hint) {
  std::vector<ImRect> nodes = nodeRects(canvas);
  if (nodes.empty()) return std::nullopt;
  ImRect inner(area.Min + ImVec2(Margin, Margin), area.Max - ImVec2(Margin, Margin));
  // Where it lies whole, as it will.
  hint.Translate(ImMin(inner.Max - hint.Max, ImVec2(0, 0)));
  ImRect content = nodes.front();
  for (auto &node : nodes) content.Add(node);
  const ImRect sides[] = {ImRect(inner.Min, ImVec2(hint.Min.x - Margin, inner.Max.y)),
                          ImRect(ImVec2(hint.Max.x + Margin, inner.Min.y), inner.Max),
                          ImRect(inner.Min, ImVec2(inner.Max.x, hint.Min.y - Margin)),
                          ImRect(ImVec2(inner.Min.x, hint.Max.y + Margin), inner.Max)};
  std::optional<ImRect> best;
  float bestScale = canvas.zoom / MaxUnitsPerPoint;
  for (const ImRect &side : sides) {
    if (side.GetWidth() <= 0 || side.GetHeight() <= 0) continue;
    float scale = std::min(side.GetWidth() / std::max(1.0f, content.GetWidth()),
                           side.GetHeight() / std::max(1.0f, content.GetHeight()));
    if (scale > bestScale) bestScale = scale, best = side;
  }
  return best;
}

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

ax::NodeEditor::PinId pinOf(const std::map<int, ax::NodeEditor::PinId> &pins, int slot) {
  auto found = pins.find(slot);
  return found == pins.end() ? ax::NodeEditor::PinId() : found->second;
}

bool hasOutputs(const Connectable &connectable) {
  for (auto &[slot, connections] : connectable.outputs)
    if (!connections.empty()) return true;
  return false;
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
  // A step that begins, a link drag that starts or ends, a node added or removed, a canvas that
  // changes size or a view fitted to the nodes may make room for the hint once.
  int variant = 2 * step + (ImGui::IsMouseDragging(ImGuiMouseButton_Left) ? 1 : 0);
  bool resized = std::fabs(area.GetWidth() - roomArea.x) > 1 || std::fabs(area.GetHeight() - roomArea.y) > 1;
  // The texts wrap elsewhere in a canvas of another size: the steps are measured again.
  if (resized) stepExtents.clear();
  if (variant != roomStep || canvas.drawnNodes.size() != roomNodes || resized) {
    roomStep = variant;
    roomNodes = canvas.drawnNodes.size();
    roomArea = area.GetSize();
    roomFitted = false;
    makingRoom = true;
  }
  if (canvas.navigating) makingRoom = true;
  placement = Placement::None;
  wantedHint = ImRect();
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
    // Drawn elsewhere its texts wrap elsewhere: a hint that grew may no longer fit its place,
    // which was chosen by its old measure.
    ImRect before = kept->second;
    if (!added) kept->second.Add(extent);
    if (kept->second.GetWidth() > before.GetWidth() + 1 || kept->second.GetHeight() > before.GetHeight() + 1) {
      makingRoom = true;
      placement = Placement::Unmeasured;
    }
  }
  ImGui::PopTextWrapPos();
  ImGui::SetCursorPos(cursor);
  makeRoom(canvas, area);
}

void TutorialView::makeRoom(const TutorialCanvas &canvas, const ImRect &area) {
  if (!makingRoom || canvas.navigating || placement == Placement::Unmeasured) return;
  if (placement != Placement::Blocked) {
    makingRoom = false;
    return;
  }
  // A placed hint first gets the place it wanted: the nodes are fitted beside it, once.
  if (!roomFitted && wantedHint.GetArea() > 0) {
    roomFitted = true;
    if (auto beside = roomBeside(canvas, area, wantedHint)) {
      canvas.fitNodes(*beside);
      return;
    }
  }
  // Nodes that fill the canvas leave the hint nowhere to go: the view zooms out a notch a frame
  // until it has a place, never past a quarter size, and then leaves the view to the user.
  if (canvas.zoom / RoomZoomStep > MaxUnitsPerPoint) {
    makingRoom = false;
    return;
  }
  // About the canvas's corner farthest from where the hint wants to be, so the nodes draw away
  // from it and stay in view.
  ImVec2 middle = area.GetCenter();
  canvas.zoomView(RoomZoomStep,
                  ImVec2(wanted.x < middle.x ? area.Max.x : area.Min.x, wanted.y < middle.y ? area.Max.y : area.Min.y));
}

void TutorialView::drawStep(int step, const TutorialCanvas &canvas, const ImRect &area, ImVec2 &origin) {
  LayoutStateService *layout = LayoutStateService::getService();
  float browser = layout->browserSize().x;
  float windowHeight = std::floor(layout->windowSize().y);
  const ImGuiPayload *payload = ImGui::GetDragDropPayload();
  bool dragging = ImGui::IsMouseDragging(ImGuiMouseButton_Left);
  float height = stepHeights.count(step) ? stepHeights[step] : 0.0f;
  float x0 = 0;
  PlaceAt placeAt = [&](ImVec2 at) {
    at = inside(at, area, height);
    placement = Placement::Unmeasured;
    if (stepExtents.count(step)) {
      const ImRect &extent = stepExtents[step];
      wanted = at + extent.GetCenter();
      wantedHint = ImRect(at + extent.Min, at + extent.Max);
      // Clear of the links too; where nothing is, the view makes room while the hint keeps off
      // the nodes alone.
      const TutorialHintPlacement::Place &found = hintPlacement.find(at, extent, area, nodeRects(canvas), canvas.links);
      placement = found.clearOfLinks ? Placement::Clear : Placement::Blocked;
      if (found.at) at = *found.at;
    }
    ImGui::SetCursorPos(at);
    origin = at;
    return x0 = at.x;
  };
  // A hint at a node's pin, or at the whole node while the pin is not drawn.
  auto atPin = [&](const Node &node, ax::NodeEditor::PinId pin, std::initializer_list<Side> sides, const char *titleKey,
                   const char *instructionKey) {
    ImRect owner = nodeRect(canvas, node), target = canvas.pinRect(pin);
    pointAt(canvas, area, target.GetArea() > 0 ? target : owner, owner, sides, titleKey, instructionKey);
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
      if (auto node = nodeFor(canvas, shaders.empty() ? nullptr : shaders.front()))
        atPin(*node, pinOf(node->inputs, 0), {Side::Left, Side::Above, Side::Below}, "complete_connection_title",
              "drag_to_effect_instruction");
      return;
    }
    auto sources = VideoSourceService::getService()->videoSources();
    auto node = nodeFor(canvas, sources.empty() ? nullptr : std::static_pointer_cast<Connectable>(sources.front()));
    if (node)
      atPin(*node, pinOf(node->outputs, 0), {Side::Right, Side::Below, Side::Above}, "connect_source_effect_title",
            "connect_instruction");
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
      if (auto blend = lastBlendNode(canvas))
        atPin(*blend, pinOf(blend->inputs, 0), {Side::Left, Side::Above, Side::Below}, "complete_blend_connection_title",
              "connect_to_blend_instruction");
      return;
    }
    for (auto &node : canvas.chainEndNodes)
      if (node->type == 1 && !isBlendNode(node)) {
        atPin(*node, pinOf(node->outputs, 0), {Side::Right, Side::Below, Side::Above}, "connect_blend_effect_title",
              "combine_nodes_instruction");
        return;
      }
    return;
  }
  case 7: {
    if (dragging) {
      // The second input sits beside the first: an arrow across the pins would name the first.
      if (auto blend = lastBlendNode(canvas))
        atPin(*blend, pinOf(blend->inputs, 1), {Side::Below, Side::Above, Side::Left}, "complete_second_connection_title",
              "drop_connection_instruction");
      return;
    }
    for (auto &node : canvas.chainEndNodes)
      if (!isBlendNode(node) && node->connectable && !hasOutputs(*node->connectable)) {
        atPin(*node, pinOf(node->outputs, 0), {Side::Right, Side::Below, Side::Above},
              "add_second_blend_connection_title", "second_connection_instruction");
        return;
      }
    return;
  }
  case 8:
    if (auto blend = lastBlendNode(canvas)) {
      ImRect node = nodeRect(canvas, *blend);
      pointAt(canvas, area, node, node, {Side::Below, Side::Above, Side::Right, Side::Left}, "open_shader_info_title",
              "click_blend_instruction");
    }
    return;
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
    if (at)
      atPin(*at, pinOf(at->outputs, 0), {Side::Right, Side::Below, Side::Above}, nullptr,
            dragging ? "blend_shortcut_2" : "blend_shortcut_1");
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

void TutorialView::pointAt(const TutorialCanvas &canvas, const ImRect &area, ImRect target, const ImRect &owner,
                           std::initializer_list<Side> sides, const char *titleKey, const char *instructionKey) {
  wanted = target.GetCenter();
  auto measured = textSizes.find(instructionKey);
  ImVec2 text = measured != textSizes.end() ? measured->second : ImVec2(PointerTextWidth, 60);
  struct Layout {
    ImRect arrow, text, hint;
    ImVec2 back; // the way the arrow bobs, away from its tip
    const char *icon;
  };
  // The places on a side: the arrow's tip just outside owner in line with target's middle, the
  // texts beyond it.
  auto layoutsOn = [&](Side side) {
    ImVec2 c = target.GetCenter(), tip, back;
    ImRect arrow;
    const char *icon = "";
    const ImVec2 across(ArrowLength, ArrowWidth), upright(ArrowWidth, ArrowLength);
    switch (side) {
    case Side::Left:
      tip = ImVec2(owner.Min.x - ArrowGap, c.y), back = ImVec2(-1, 0), icon = "right-arrow.png";
      arrow = ImRect(tip - ImVec2(across.x, across.y / 2), tip + ImVec2(0, across.y / 2));
      break;
    case Side::Right:
      tip = ImVec2(owner.Max.x + ArrowGap, c.y), back = ImVec2(1, 0), icon = "left-arrow.png";
      arrow = ImRect(tip - ImVec2(0, across.y / 2), tip + ImVec2(across.x, across.y / 2));
      break;
    case Side::Above:
      tip = ImVec2(c.x, owner.Min.y - ArrowGap), back = ImVec2(0, -1), icon = "down.png";
      arrow = ImRect(tip - ImVec2(upright.x / 2, upright.y), tip + ImVec2(upright.x / 2, 0));
      break;
    case Side::Below:
      tip = ImVec2(c.x, owner.Max.y + ArrowGap), back = ImVec2(0, 1), icon = "up.png";
      arrow = ImRect(tip - ImVec2(upright.x / 2, 0), tip + ImVec2(upright.x / 2, upright.y));
      break;
    }
    ImRect swept = arrow;
    swept.Add(ImRect(arrow.Min + back * ArrowBob, arrow.Max + back * ArrowBob));
    std::vector<Layout> layouts;
    // The texts slide along the side, centred on the arrow first, up to where the arrow's middle
    // meets their edge: a node beside the pin may leave room only further along.
    for (float slide : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f, 0.1f, 0.9f, 0.0f, 1.0f}) {
      ImVec2 min;
      if (back.y == 0) {
        min.x = back.x < 0 ? swept.Min.x - PointerTextGap - text.x : swept.Max.x + PointerTextGap;
        min.y = c.y - slide * text.y;
      } else {
        min.y = back.y < 0 ? swept.Min.y - PointerTextGap - text.y : swept.Max.y + PointerTextGap;
        min.x = c.x - slide * text.x;
      }
      ImRect texts(min, min + text), hint = swept;
      hint.Add(texts);
      layouts.push_back({arrow, texts, hint, back, icon});
    }
    return layouts;
  };
  std::vector<Layout> layouts;
  for (Side side : sides) {
    auto more = layoutsOn(side);
    layouts.insert(layouts.end(), more.begin(), more.end());
  }
  std::vector<ImRect> nodes = nodeRects(canvas);
  auto clear = [&](const Layout &layout, bool avoidLinks) {
    if (!area.Contains(layout.hint)) return false;
    for (auto &node : nodes)
      if (layout.hint.Overlaps(node)) return false;
    return !avoidLinks || !TutorialHintPlacement::crossed(canvas.links, layout.text);
  };
  const Layout *chosen = nullptr;
  for (bool avoidLinks : {true, false})
    for (auto &layout : layouts)
      if (!chosen && clear(layout, avoidLinks)) chosen = &layout;
  placement = measured == textSizes.end() ? Placement::Unmeasured : chosen ? Placement::Clear : Placement::Blocked;
  // With nowhere clear it keeps to the canvas while the view makes room.
  for (auto &layout : layouts)
    if (!chosen && area.Contains(layout.hint)) chosen = &layout;
  if (!chosen) chosen = &layouts.front();

  float bob = 0.5f * ArrowBob * (1 - std::sin(5.0f * static_cast<float>(ImGui::GetTime())));
  ImGui::SetCursorPos(chosen->arrow.Min + chosen->back * bob);
  CommonViews::Icon(chosen->icon, chosen->arrow.GetSize());
  ImGui::PushTextWrapPos(chosen->text.Min.x + PointerTextWidth);
  ImRect drawn(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  ImGui::SetCursorPos(chosen->text.Min);
  if (titleKey) {
    largeTitle(titleKey);
    drawn.Add(ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
    atX(chosen->text.Min.x);
  }
  title(instructionKey);
  drawn.Add(ImRect(ImGui::GetItemRectMin(), ImGui::GetItemRectMax()));
  ImGui::PopTextWrapPos();
  // Texts first drawn at a guessed size are placed by their measure from the next frame on.
  textSizes[instructionKey] = drawn.GetSize();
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
