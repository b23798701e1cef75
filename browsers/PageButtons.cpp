/*
 * Draws one row of equally wide buttons and reports which page is selected afterwards. It keeps no
 * state: the caller passes the selection in and stores the result.
 */
#include "browsers/PageButtons.h"

#include "widgets/Colors.h"

#include <imgui.h>

namespace {
// Pushes four colours in either case but two style variables only for the selected button; the
// caller's pops must match.
void pushPageButtonStyle(bool selected) {
  if (selected) {
    ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 4);
    ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
    ImGui::PushStyleColor(ImGuiCol_Button, Colors::ButtonSelected);
  } else {
    ImGui::PushStyleColor(ImGuiCol_Button, ImVec4(0, 0, 0, 0));
  }
  ImGui::PushStyleColor(ImGuiCol_ButtonHovered, Colors::ButtonSelectedHovered);
  ImGui::PushStyleColor(ImGuiCol_ButtonActive, Colors::ButtonSelected);
  ImGui::PushStyleColor(ImGuiCol_Border, Colors::NodeBorderColor);
}
} // namespace

int drawPageButtons(const std::vector<std::string> &labels, int selectedPage, float width, float rowIndent) {
  ImGui::Dummy(ImVec2(rowIndent, 0));
  ImGui::SameLine(0, -1);
  ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 0));
  // With width 460 and rowIndent 10, three labels get 150 each and six get 75.
  float buttonWidth = (width - rowIndent) / static_cast<float>(labels.size());
  int selected = selectedPage;
  for (size_t i = 0; i < labels.size(); ++i) {
    bool wasSelected = static_cast<int>(i) == selectedPage;
    pushPageButtonStyle(wasSelected);
    if (ImGui::Button(labels[i].c_str(), ImVec2(buttonWidth, 0))) selected = static_cast<int>(i);
    // Tests the state from before the click, since that decided what was pushed.
    if (wasSelected) ImGui::PopStyleVar(2);
    ImGui::PopStyleColor(4);
    if (i + 1 < labels.size()) ImGui::SameLine(0, -1);
  }
  ImGui::PopStyleVar();
  ImGui::Dummy(ImVec2(0, 10));
  return selected;
}
