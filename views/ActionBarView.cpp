/*
 * Draws the icon bar in one of two forms, picked by the layout's expanded flag, and applies each
 * click at once to the layout, the command history, the screenshot service or the workspace. Both
 * forms are child windows placed by moving the cursor, which is put back at the end so that the
 * caller carries on from where it was.
 */
#include "views/ActionBarView.h"

#include "ImGuiCompat.h"
#include "core/LayoutStateService.h"
#include "editor/CommandExecutor.h"
#include "sources/VideoSourceService.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"
#include "views/WorkspaceActions.h"

namespace {
constexpr float ButtonSize = 30.0f;

// The hover test asks about the last submitted item, so it has to follow the icon button directly.
// whenDisabled lets the tooltip appear even if that item is disabled.
bool button(const char *id, const char *icon, const char *tooltip, bool whenDisabled = false) {
  bool clicked = CommonViews::IconButton(id, icon, true, ButtonSize, ButtonSize, 1.5f, 1.5f);
  if (tooltip && ImGui::IsItemHovered(whenDisabled ? ImGuiHoveredFlags_AllowWhenDisabled : 0)) ImGui::SetTooltip("%s", tooltip);
  return clicked;
}

// Pushes one colour and two style variables; popBarStyle has to pop exactly as many.
void pushBarStyle() {
  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colors::ActionBarBackgroundColor);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 8);
  ImGui::PushStyleVar(ImGuiStyleVar_ChildBorderSize, 1);
}

void popBarStyle() {
  ImGui::PopStyleVar(2);
  ImGui::PopStyleColor();
}
} // namespace

void ActionBarView::draw() {
  LayoutStateService *layout = LayoutStateService::getService();
  ImVec2 saved = ImGui::GetCursorPos();
  // At the foot of the window that holds it (the stage's output column), whatever the audio
  // panel leaves of the stage.
  float top = ImGui::GetWindowContentRegionMax().y - ButtonSize;
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar;

  if (!layout->actionBarExpanded) {
    // At the right edge of the output, where the expanded bar ends; a position from the main
    // window's width would lie outside this child and leave no way to expand the bar again.
    ImGui::SetCursorPos(ImVec2(ImGui::GetContentRegionAvail().x - ButtonSize - 12, top));
    pushBarStyle();
    ImGui::BeginChildCompat("##CollapsedActionBar", ImVec2(ButtonSize, ButtonSize), ImGuiChildFlags_None,
                            flags | ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoCollapse);
    // The rest of this call still finishes the collapsed form; the full bar appears with the next
    // draw.
    if (button("expand", "back.png", nullptr)) layout->actionBarExpanded = true;
    ImGui::EndChild();
    popBarStyle();
    ImGui::SetCursorPos(saved);
    return;
  }

  // With 800 available the bar starts at 800 - 345 - 12 = 443, which leaves a margin of 12 on the
  // right.
  ImGui::SetCursorPos(ImVec2(ImGui::GetContentRegionAvail().x - BarWidth - 12, top));
  pushBarStyle();
  ImGui::BeginChildCompat("##ActionButtons", ImVec2(BarWidth, ButtonSize), ImGuiChildFlags_None, flags);
  CommandExecutor *commands = CommandExecutor::getService();
  // Eight buttons of size 30 and seven gaps of 10 take 310 of the bar's 345; a ninth would need
  // 350, so BarWidth would have to grow with it.
  auto next = [] { ImGui::SameLine(0, 10); };
  if (button("collapse", "forward.png", nullptr)) layout->actionBarExpanded = false;
  next();
  // The history is asked only after a click, so a click with nothing to undo does nothing.
  if (button("undo", "undo.png", "Undo the last action (Ctrl+Z)", true) && commands->canUndo()) commands->undo();
  next();
  if (button("redo", "redo.png", "Redo the last undone action (Ctrl+Y)", true) && commands->canRedo()) commands->redo();
  next();
  if (button("capture", "camera.png", "Capture a screenshot of the output window"))
    VideoSourceService::getService()->saveScreenshot();
  next();
  if (button("help", layout->helpEnabled ? "help-outline.png" : "help.png", "Toggle help overlay"))
    layout->helpEnabled = !layout->helpEnabled;
  next();
  if (button("reset", "delete.png", "Remove all nodes and connections (Ctrl+N)")) resetAll();
  next();
  // Only clears the flag; the remaining button is still drawn in this call.
  if (button("nodemode", "nodes.png", "Switch to node layout mode (Ctrl+B)")) layout->stageModeEnabled = false;
  next();
  if (button("favoriteAll", layout->allParametersInStageMode ? "heart-fill.png" : "heart.png",
             "Toggle between favorite and all parameters"))
    layout->allParametersInStageMode = !layout->allParametersInStageMode;
  ImGui::EndChild();
  popBarStyle();
  ImGui::SetCursorPos(saved);
}

void ActionBarView::resetAll() { WorkspaceActions::requestNewWorkspace(); }
