// The panel above a hovered pin listing its links, each with a button that cuts it.
#include "editor/NodeLayoutView.h"

#include "graph/ShaderChainerService.h"

#include <algorithm>
#include <imgui_internal.h>

namespace ed = ax::NodeEditor;

namespace {
// Counted in frames, not time: at 60 frames a second the panel opens after half a second of
// hovering.
constexpr int OpenAfterFrames = 30;
// How far the pointer may stray beyond the panel or below the pin before the panel closes.
constexpr float Reach = 50;
constexpr float RowHeight = 34;
constexpr float MaxWidth = 320;

// Names the node at the far end of the link as seen from the hovered pin, whichever way the link
// runs. Names of 16 bytes or more are cut to 15 and an ellipsis; a missing node shows as "?".
std::string rowLabel(const std::shared_ptr<ShaderLink> &link, const std::shared_ptr<Node> &pinNode) {
  auto other = link->endNode && pinNode && link->endNode->id == pinNode->id ? link->startNode : link->endNode;
  if (!other) return "?";
  if (other->name.size() >= 16) return other->name.substr(0, 15) + "…";
  return other->name;
}

bool inside(const ImVec2 &p, const ImVec2 &min, const ImVec2 &max) {
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

void drawButton(ImDrawList *drawList, const ImVec2 &min, const ImVec2 &max, bool lit) {
  drawList->AddRectFilled(min, max, lit ? IM_COL32(200, 50, 50, 255) : IM_COL32(150, 50, 50, 255), 6);
  const ImVec2 a = min + ImVec2(8, 8), b = max - ImVec2(8, 8);
  drawList->AddLine(a, b, IM_COL32_WHITE, 2);
  drawList->AddLine(ImVec2(a.x, b.y), ImVec2(b.x, a.y), IM_COL32_WHITE, 2);
}
} // namespace

// Keeps its state between frames in panelPinId, panelPinPosition and panelHoverFrames. Hovering a
// pin picks it and counts up, the panel shows once the count reaches OpenAfterFrames, and it stays
// until the pointer leaves the pin and the area around the panel, or a row is clicked.
void NodeLayoutView::drawPinConnections() {
  const ed::PinId hovered = ed::GetHoveredPin();
  if (hovered) {
    // Moving to another pin restarts the count, so sweeping across pins doesn't flash their
    // panels.
    if (hovered != panelPinId) {
      panelHoverFrames = 0;
      panelPinId = hovered;
    }
    panelPinPosition = ed::CanvasToScreen(ed::GetPinPosition(hovered));
    ++panelHoverFrames;
  }
  if (!panelPinId) return;
  auto found = linksByPin.find(panelPinId);
  if (found == linksByPin.end() || found->second.empty()) return;
  // A copy, since cutting a link below may change linksByPin while the rows are still being
  // walked.
  const auto links = found->second;

  // From here on the mouse and the drawing are in screen coordinates, like panelPinPosition. Each
  // way out below must call Resume.
  ed::Suspend();
  const ImVec2 mouse = ImGui::GetMousePos();
  auto pinNode = nodesByPin.count(panelPinId) ? nodesByPin[panelPinId] : nullptr;
  std::vector<std::string> labels;
  float widest = 0;
  for (auto &link : links) {
    labels.push_back(rowLabel(link, pinNode));
    widest = std::max(widest, ImGui::CalcTextSize(labels.back().c_str()).x);
  }
  const int n = int(links.size());
  // The 64 is the 52 before the label plus 12 after it. A widest label of 100 gives 164; one of
  // 300 is held to 320.
  const float width = std::min(widest + 64, MaxWidth);
  // Two rows give 34 * 2 + 24 = 92, so the top lies 102 above the pin, including the gap of 10.
  const float height = RowHeight * n + 24;
  const ImVec2 pin = panelPinPosition;
  const float left = pin.x - width / 2, top = pin.y - height - 10, right = pin.x + width / 2;

  // Covers the gap between pin and panel too, so the pointer can travel from one to the other
  // without closing it.
  const bool near = mouse.x >= left - Reach && mouse.x <= right + Reach && mouse.y >= top - Reach &&
                    mouse.y <= pin.y + Reach;
  if (!hovered && !near) {
    panelPinId = 0;
    panelHoverFrames = 0;
    ed::Resume();
    return;
  }
  // The count grows only on frames where a pin is hovered. Leaving early but staying within reach
  // keeps the panel hidden without losing the count.
  if (panelHoverFrames >= OpenAfterFrames) {
    ImDrawList *drawList = ImGui::GetForegroundDrawList();
    drawList->AddRectFilled(ImVec2(left, top), ImVec2(right, pin.y - 10), IM_COL32(40, 40, 40, 230), 12);
    drawList->AddRect(ImVec2(left, top), ImVec2(right, pin.y - 10), IM_COL32(60, 60, 60, 230), 12, 0, 1);
    const float fontSize = ImGui::GetFontSize();
    for (int i = 0; i < n; ++i) {
      // The row's centre line: 12 of padding plus half a row, 17, makes 29. The second row is at
      // top + 63.
      const float c = top + 29 + RowHeight * i;
      const ImVec2 buttonMin(left + 12, c - 15), buttonMax(left + 42, c + 15);
      const ImVec2 labelMin(left + 52, c - 0.375f * fontSize), rowMax(left + width - 12, c + 17);
      const bool overButton = inside(mouse, buttonMin, buttonMax);
      const bool rowHovered = inside(mouse, labelMin, rowMax) || overButton || inside(mouse, buttonMin, rowMax);
      drawButton(drawList, buttonMin, buttonMax, overButton);
      drawList->AddText(ImGui::GetFont(), 0.75f * fontSize, labelMin, IM_COL32_WHITE, labels[i].c_str(), nullptr,
                        width - 64);
      if (rowHovered) {
        // The highlight covers the button as well, so the button is drawn again on top of it.
        drawList->AddRectFilled(buttonMin, rowMax, IM_COL32(80, 80, 120, 180), 6);
        drawButton(drawList, buttonMin, buttonMax, overButton);
      }
      // A click anywhere in the row cuts the link, not just one on the button.
      if (rowHovered && ImGui::IsMouseClicked(0)) {
        // The click is the panel's: the canvas underneath must not start a selection or a drag with it.
        ImGui::SetActiveID(ImGui::GetID("##pinPanel"), ImGui::GetCurrentWindow());
        ShaderChainerService::getService()->removeConnection(links[i]->connectionId);
        // Closes the panel and leaves the loop. The hover count needs no reset, as a pin hovered
        // next differs from 0 and restarts it.
        panelPinId = 0;
        break;
      }
    }
  }
  ed::Resume();
}
