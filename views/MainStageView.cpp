#include "views/MainStageView.h"

#include "ImGuiCompat.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "editor/NodeLayoutView.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "widgets/Colors.h"
#include "widgets/CommonViews.h"
#include "widgets/ConfirmationDialog.h"
#include "views/ShaderInfoView.h"
#include "views/TimePanel.h"
#include "views/WorkspaceActions.h"

#include <algorithm>

namespace {
constexpr float MinimumColumnWidth = 2.0f;
constexpr ImGuiWindowFlags PanelFlags =
    ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_AlwaysUseWindowPadding;
} // namespace

void MainStageView::setup() {
  NodeLayoutView *canvas = NodeLayoutView::getService();
  canvas->setup();
  // The canvas's reset and random buttons are the one "New workspace" action, asked first.
  canvas->resetRequestHandler = [](std::function<void()> afterwards) {
    WorkspaceActions::requestNewWorkspace(std::move(afterwards));
  };
  effectBrowser.setup();
  strandBrowser.setup();
  sourceBrowser.setup();
  sourceBrowser.setSelectedTab(0);
  effectBrowser.setSelectedTab(0);
  stageModeView.setup();
  audioSourceBrowserView.setup();
  welcomeView.setup();
  sourceBrowser.sourcesCollapsed = &sourcesCollapsed;
  effectBrowser.effectsCollapsed = &effectsCollapsed;
}

void MainStageView::update() {
  LayoutStateService *layout = LayoutStateService::getService();
  sourceBrowser.update();
  effectBrowser.update();
  strandBrowser.update();
  if (layout->stageModeEnabled) stageModeView.update();
  audioSourceBrowserView.update();
  NodeLayoutView::getService()->update();
  if (layout->showWelcomeScreen) welcomeView.update();
  if (shareOpen) shareStrandView.update();
  if (showFrameRate) {
    // A title set meanwhile (a workspace saved under a new name) is the one to give back.
    std::string current = ofGetWindowTitle();
    if (current != frameRateTitle) titleUnderFrameRate = current;
    frameRateTitle = formatString("%.2f FPS", ofGetFrameRate());
    ofSetWindowTitle(frameRateTitle);
  }
}

float MainStageView::openPanelHeight(int collapsedCount, float browserHeight) {
  int open = 3 - collapsedCount;
  if (open == 0) return browserHeight;
  return (3 * browserHeight - CollapsedPanelHeight * collapsedCount) / open;
}

void MainStageView::drawPanel(const char *id, bool collapsed, float width, float openHeight,
                              const std::function<void()> &content) {
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 6);
  ImGui::PushStyleColor(ImGuiCol_ChildBg, Colors::TabSelected);
  bool visible = ImGui::BeginChildCompat(id, ImVec2(width, collapsed ? CollapsedPanelHeight : openHeight),
                                         ImGuiChildFlags_Border, PanelFlags);
  // Only the panel itself: its contents keep the normal child colours.
  ImGui::PopStyleColor();
  if (visible) content();
  ImGui::EndChild();
  ImGui::PopStyleVar();
}

void MainStageView::draw() {
  LayoutStateService *layout = LayoutStateService::getService();
  ImVec2 browser = layout->browserSize();
  float canvasWidth = layout->nodeLayoutSize().x;
  bool shaderInfo = layout->shaderInfoVisible();

  // Before the columns: a menu bar begun inside legacy columns breaks their clipping.
  drawMenuBar();
  feedbackView.draw(&feedbackOpen);
  ImGui::Columns(shaderInfo ? 3 : 2, "main_stage_view", false);
  // The last column takes what the window has left (its inner width is a little less than the
  // window's). Every column keeps some width: legacy columns of width 0 get an inverted clip
  // rectangle, which a window narrower than two browser columns would otherwise give the canvas.
  ImGui::SetColumnWidth(0, browser.x);
  if (shaderInfo) ImGui::SetColumnWidth(1, std::max(canvasWidth, MinimumColumnWidth));

  int collapsed = int(sourcesCollapsed) + int(effectsCollapsed) + int(utilityCollapsed);
  float openHeight = openPanelHeight(collapsed, browser.y);
  float panelWidth = browser.x - 18;
  drawPanel("##sourceBrowser", sourcesCollapsed, panelWidth, openHeight, [&] { sourceBrowser.draw(); });
  drawPanel("##shaderBrowser", effectsCollapsed, panelWidth, openHeight, [&] { effectBrowser.draw(); });
  // A window too narrow for the browser column draws nothing more this frame.
  if (ImGui::GetContentRegionAvail().x < 10) return;
  drawPanel("##libraryOscillatorBrowser", utilityCollapsed, panelWidth, openHeight, [&] { drawUtilityPanel(); });

  ImGui::NextColumn();
  if (layout->stageModeEnabled)
    stageModeView.draw();
  else
    NodeLayoutView::getService()->draw();
  // The audio panel closes the column at the window's bottom, under whatever sits above it.
  ImGui::SetCursorPosY(std::max(ImGui::GetCursorPosY(), ImGui::GetWindowContentRegionMax().y - layout->audioPanelSize()));
  audioSourceBrowserView.draw();

  if (shaderInfo) {
    ImGui::NextColumn();
    ImGui::BeginChildCompat("##shaderInfo", ImVec2(browser.x, ImGui::GetWindowContentRegionMax().y - 50),
                            ImGuiChildFlags_None, ImGuiWindowFlags_AlwaysUseWindowPadding);
    ShaderInfoView::draw();
    ImGui::EndChild();
  }
  if (layout->showWelcomeScreen) welcomeView.draw();
  // The canvas's share button and node menu ask for a strand to share during its draw.
  NodeLayoutView *canvas = NodeLayoutView::getService();
  if (canvas->shareStrandRequested) {
    canvas->shareStrandRequested = false;
    shareStrandView.open(canvas->shareStrand);
    shareOpen = true;
  }
  if (shareOpen) shareStrandView.draw(&shareOpen);
  if (demoWindowShown) ImGui::ShowDemoWindow();
  // While the welcome screen shows, its popup draws the questions above itself.
  if (!layout->showWelcomeScreen) ConfirmationDialog::draw();
}

void MainStageView::drawUtilityPanel() {
  LayoutStateService *layout = LayoutStateService::getService();
  CommonViews::SearchBar("Utility", "Search Strands", &utilityCollapsed, layout->strandSearchQuery, &layout->strandSearchChanged,
                         "StrandSearchClear");
  if (utilityCollapsed) return;
  CommonViews::Tabs("##LibraryOscillatorTabBar", {"My Strands", "Oscillators", "Time"}, layout->libraryTab, [this](int tab) {
    switch (tab) {
    case 0: strandBrowser.draw(); break;
    case 1: oscillatorsView.draw(); break;
    case 2: drawTimePanel(); break;
    }
  });
}

void MainStageView::openLocalFolder(const std::string &path) { sourceBrowser.openLocalFolder(path); }

void MainStageView::shareWholeGraph() {
  auto strand = NodeLayoutView::wholeGraphStrand();
  if (!strand) return;
  shareStrandView.open(*strand);
  shareOpen = true;
}
