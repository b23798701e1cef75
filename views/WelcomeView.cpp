/*
 * Shows the welcome popup and carries out the choices made in it. setup() fills both grids and
 * sends their clicks, like the demo button, to startFromStrand(), which reads the file before
 * touching the workspace. update() has to run each frame for the banner movie to advance. The
 * choices clear showWelcomeScreen once they have gone through, so declining a question leaves the
 * flag as it was.
 */
#include "views/WelcomeView.h"

#include "core/ConfigService.h"
#include "core/FontService.h"
#include "core/Formatting.h"
#include "core/LayoutStateService.h"
#include "editor/StrandImport.h"
#include "graph/ShaderChainerService.h"
#include "ofFileUtils.h"
#include "ofUtils.h"
#include "online/StrandService.h"
#include "sources/VideoSourceService.h"
#include "widgets/CommonViews.h"
#include "widgets/ConfirmationDialog.h"
#include "views/WorkspaceActions.h"

#include <imgui.h>

namespace {
void hideWelcomeScreen() { LayoutStateService::getService()->showWelcomeScreen = false; }
} // namespace

void WelcomeView::setup() {
  recentStrands.refresh();
  templateStrands.refresh();
  for (StrandGridView *grid : {&recentStrands, &templateStrands})
    grid->onOpen = [](std::shared_ptr<AvailableStrand> strand) { startFromStrand(strand->path, false); };
  ofDirectory intro(ofToDataPath("images/intro", true));
  if (intro.exists()) intro.listDir();
  // The size is tested first, so getPath(0) is not asked of an empty or missing folder; a failed
  // load ends in the same plain banner.
  if (intro.size() == 0 || !introPlayer.load(intro.getPath(0))) {
    logMessage("No intro movie in images/intro; the welcome screen shows a plain banner");
    return;
  }
  introPlayer.setLoopState(OF_LOOP_NORMAL);
  introPlayer.setVolume(0);
  introPlayer.play();
}

void WelcomeView::update() {
  if (introPlayer.isLoaded()) introPlayer.update();
}

bool WelcomeView::startFromStrand(const std::string &path, bool helpOff) {
  ConfigService::JsonFileState state;
  nlohmann::json data = ConfigService::readJsonFile(path, state);
  // Valid JSON that is not an object, such as an array, is refused here too, before anything has
  // been changed.
  if (!data.is_object()) {
    logMessage("Could not open the strand %s", path.c_str());
    return false;
  }
  // Captured by value because the user may confirm after this method has returned, when its locals
  // and arguments are gone.
  auto open = [data, helpOff] {
    if (helpOff) LayoutStateService::getService()->helpEnabled = false;
    StrandImport(data).apply();
    hideWelcomeScreen();
  };
  bool graphEmpty = ShaderChainerService::getService()->shaders.empty() &&
                    VideoSourceService::getService()->videoSourceMap.empty();
  if (graphEmpty) {
    // An empty graph has no nodes to lose, so no question is asked. newWorkspace() still runs
    // first, to close the open workspace before the strand goes in.
    WorkspaceActions::newWorkspace();
    open();
  } else {
    WorkspaceActions::requestNewWorkspace(open);
  }
  // True says that the strand was read; the user may still decline the question.
  return true;
}

void WelcomeView::tryItOut() {
  auto demo = StrandService::getService()->demoStrand;
  if (!demo) {
    logMessage("The demonstration strand vestrel_final is not installed");
    return;
  }
  startFromStrand(demo->path, true);
}

void WelcomeView::openWorkspace() {
  ConfigService::getService()->openWorkspaceDialog([] {
    hideWelcomeScreen();
    LayoutStateService::getService()->helpEnabled = false;
  });
}

void WelcomeView::drawBanner(float width) {
  ImVec2 corner = ImGui::GetCursorScreenPos();
  ImVec2 size(width, 0.3f * width);
  if (introPlayer.isLoaded() && introPlayer.getTexture().isAllocated()) {
    ImGui::Image(CommonViews::textureHandle(introPlayer.getTexture().getId()), size);
  } else {
    ImDrawList *drawList = ImGui::GetWindowDrawList();
    drawList->AddRectFilledMultiColor(corner, ImVec2(corner.x + size.x, corner.y + size.y), IM_COL32(40, 28, 70, 255),
                                      IM_COL32(20, 90, 110, 255), IM_COL32(15, 40, 60, 255), IM_COL32(30, 20, 40, 255));
    // Drawing into the list does not move the cursor, so the Dummy takes the room the picture
    // would.
    ImGui::Dummy(size);
  }
}

void WelcomeView::draw() {
  LayoutStateService *layout = LayoutStateService::getService();
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(24, 24));
  ImVec2 window = ImGui::GetWindowSize();
  float a = 0.6f * window.x, b = 0.8f * window.y;
  ImGui::SetNextWindowPos(ImVec2((window.x - a) / 2, (window.y - b) / 2));
  ImGui::SetNextWindowSize(ImVec2(a + 48, b + 48));
  ImGui::OpenPopup("##welcomeScreen");
  constexpr ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoCollapse |
                                     ImGuiWindowFlags_AlwaysAutoResize;
  if (!ImGui::BeginPopupModal("##welcomeScreen", nullptr, flags)) {
    // EndPopup belongs to a popup that did open, but the padding was pushed either way and has to
    // come off here too.
    ImGui::PopStyleVar();
    return;
  }
  ImVec2 corner = ImGui::GetCursorScreenPos();
  // Must use the same ratio as drawBanner(), since the toggle and the button are placed from the
  // banner's lower edge: 768 wide is 230.4 high.
  float bannerHeight = 0.3f * a;
  drawBanner(a);

  ImGui::SetCursorScreenPos(ImVec2(corner.x + 10, corner.y + bannerHeight - 10 - 28));
  ImGui::PushStyleColor(ImGuiCol_ChildBg, ImVec4(0, 0, 0, 0.5f));
  ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 6);
  ImGui::BeginChild("##welcomeToggle", ImVec2(260, 34), false,
                    ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoScrollbar |
                        ImGuiWindowFlags_NoCollapse);
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(1, 1, 1, 0.86f));
  ImGui::Checkbox(" Always show at launch", &layout->welcomeScreenEnabled);
  ImGui::PopStyleColor();
  ImGui::EndChild();
  ImGui::PopStyleVar();
  ImGui::PopStyleColor();

  // Sets the 120 by 34 button 10 pixels in from the banner's right and lower edges.
  ImGui::SetCursorScreenPos(ImVec2(corner.x + a - 10 - 120, corner.y + bannerHeight - 10 - 34));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 1);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 6);
  ImGui::PushStyleColor(ImGuiCol_Border, ImVec4(1, 1, 1, 0.7f));
  if (ImGui::Button("Try this out", ImVec2(120, 34))) tryItOut();
  ImGui::PopStyleColor();
  ImGui::PopStyleVar(2);
  ImGui::SetCursorScreenPos(ImVec2(corner.x, corner.y + bannerHeight));
  ImGui::Spacing();

  ImFont *buttonFont = FontService::getService()->font(&FontSet::medium20);
  if (buttonFont) ImGui::PushFont(buttonFont);
  // 604 is the width of the row: three buttons of 180 and two gaps of 32.
  ImGui::SetCursorPosX(ImGui::GetCursorPosX() + (ImGui::GetContentRegionAvail().x - 604) / 2);
  ImGui::BeginGroup();
  if (ImGui::Button("Resume Workspace", ImVec2(180, 48))) hideWelcomeScreen();
  ImGui::SameLine(0, 32);
  // The screen hides once the user confirms; cancelling leaves it up.
  if (ImGui::Button("New Workspace", ImVec2(180, 48))) WorkspaceActions::requestNewWorkspace(hideWelcomeScreen);
  ImGui::SameLine(0, 32);
  if (ImGui::Button("Open Workspace", ImVec2(180, 48))) openWorkspace();
  ImGui::EndGroup();
  if (buttonFont) ImGui::PopFont();

  ImGui::Spacing();
  ImGui::Spacing();
  ImVec2 available = ImGui::GetContentRegionAvail();
  float spacing = ImGui::GetStyle().ItemSpacing.x;
  // With 768 available and a spacing of 8 a column is 376, and 376 + 16 + 376 fills the width.
  float column = (available.x - 2 * spacing) / 2;
  auto grid = [&](const char *title, const char *id, StrandGridView &view) {
    ImGui::BeginGroup();
    CommonViews::Title(title);
    ImGui::BeginChild(id, ImVec2(column, available.y - 30));
    view.draw();
    ImGui::EndChild();
    ImGui::EndGroup();
  };
  grid("Templates", "##templatesContainer", templateStrands);
  ImGui::SameLine(0, 2 * spacing);
  grid("Recent", "##recentsContainer", recentStrands);
  // Questions asked from here (a new workspace, a shared strand) open above this popup.
  ConfirmationDialog::draw();
  ImGui::EndPopup();
  ImGui::PopStyleVar();
}
