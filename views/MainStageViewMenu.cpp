/*
 * Builds the main window's menu bar anew each frame. drawMenuBar calls one function per menu, and
 * each returns at once while its menu is closed; a clicked item acts directly on a service, a
 * layout flag or the view. The shortcut texts are labels that ImGui merely displays: the keys
 * themselves are handled in keyReleased and commandKey, so a changed shortcut has to be changed in
 * both places.
 */
#include "views/MainStageView.h"

#include "core/ConfigKeys.h"
#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "audio/AudioSource.h"
#include "audio/AudioSourceService.h"
#include "editor/CommandExecutor.h"
#include "graph/Connectable.h"
#include "graph/FeedbackSourceService.h"
#include "online/SparkleUpdaterWrapper.h"
#include "sources/OutputWindow.h"
#include "sources/VideoSourceService.h"
#include "views/WorkspaceActions.h"

#include <imgui.h>

namespace {
// A toggled preference: the check mark shows it, a click flips it.
void toggleItem(const char *label, bool &flag) {
  // MenuItem returns true just in the frame of the click, so the flag flips once per click.
  if (ImGui::MenuItem(label, "", flag)) flag = !flag;
}

void fileMenu(MainStageView &view) {
  if (!ImGui::BeginMenu("File")) return;
  ConfigService *config = ConfigService::getService();
  // Greyed out until there is a workspace to save to; Save Workspace As stays available.
  if (ImGui::MenuItem("Save", "Ctrl+S", false, config->hasWorkspace())) config->saveWorkspace();
  if (ImGui::MenuItem("Save Workspace As", "Ctrl+Shift+S")) config->saveWorkspaceAs();
  ImGui::Separator();
  // Sets the view's shareOpen flag, and MainStageView::draw shows the dialog later in the same
  // frame. An empty graph opens nothing.
  if (ImGui::MenuItem("Share Strand...")) view.shareWholeGraph();
  ImGui::Separator();
  if (ImGui::MenuItem("Open Workspace", "Ctrl+O")) config->openWorkspaceDialog();
  if (ImGui::MenuItem("New Workspace", "Ctrl+N")) WorkspaceActions::requestNewWorkspace();
  if (ImGui::MenuItem("Check for Updates...")) SparkleUpdaterWrapper::getInstance().checkForUpdates();
  // IsItemHovered asks about the item submitted last, so this has to follow the updates item
  // directly.
  if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", SparkleUpdaterWrapper::UpdatesNote);
  ImGui::EndMenu();
}

void editMenu() {
  if (!ImGui::BeginMenu("Edit")) return;
  CommandExecutor *commands = CommandExecutor::getService();
  if (ImGui::MenuItem("Undo", "Ctrl+Z")) commands->undo();
  if (ImGui::MenuItem("Redo", "Ctrl+Y")) commands->redo();
  ImGui::Separator();
  if (ImGui::MenuItem("Clear Feedback Buffers", "Ctrl+K")) FeedbackSourceService::getService()->resizeAll();
  ImGui::EndMenu();
}

void captureMenu() {
  if (!ImGui::BeginMenu("Capture")) return;
  VideoSourceService *sources = VideoSourceService::getService();
  if (ImGui::MenuItem("Capture Output Window")) sources->saveScreenshot();
  if (ImGui::MenuItem("Capture All Nodes")) sources->saveAllScreenshots();
  // Each open output window's recording and full-screen items, under the name of its node.
  for (auto &[id, window] : sources->outputWindowMap) {
    // An entry can be null and is then skipped, heading included.
    if (!window) continue;
    ImGui::Separator();
    // Falls back to the map's key when the window has no node.
    ImGui::TextDisabled("%s", window->connectable ? window->connectable->name().c_str() : id.c_str());
    window->drawMenu();
  }
  ImGui::EndMenu();
}

void displayMenu() {
  if (!ImGui::BeginMenu("Display")) return;
  LayoutStateService *layout = LayoutStateService::getService();
  toggleItem("Output Window Updates Automatically", layout->outputWindowUpdatesAutomatically);
  if (ImGui::BeginMenu("Resolution")) {
    // The index in the name list is itself the stored resolution, so reordering the names changes
    // what an existing setting means.
    for (int i = 0; i < int(ConfigKeys::ResolutionNames.size()); ++i)
      if (ImGui::MenuItem(ConfigKeys::ResolutionNames[i].c_str(), "", layout->resolution == i)) layout->setResolution(i);
    ImGui::EndMenu();
  }
  if (ImGui::MenuItem("Portrait Mode", "", layout->portrait)) {
    // The flag is a plain field, so the observers have to be told separately, and after the
    // change, for them to read the new value.
    layout->portrait = !layout->portrait;
    layout->notifyObservers();
  }
  ImGui::EndMenu();
}

void audioMenu() {
  if (!ImGui::BeginMenu("Audio")) return;
  AudioSourceService *audio = AudioSourceService::getService();
  // A copy of the pointer, which keeps this source alive and the check marks consistent while the
  // menu is drawn, even if a click below selects another source. The mark moves on the next frame.
  std::shared_ptr<AudioSource> selected = audio->selectedAudioSource;
  // Without a selected source there is nothing to start: the item stays, greyed.
  bool running = selected && selected->active;
  // A disabled item never reports a click, so toggle is not reached with a null source.
  if (ImGui::MenuItem(running ? "Stop Analysis" : "Start Analysis", "", false, selected != nullptr)) selected->toggle();
  if (ImGui::BeginMenu("Audio Source")) {
    for (auto &source : audio->audioSources())
      if (ImGui::MenuItem(source->name.c_str(), "", source == selected)) audio->selectAudioSource(source);
    ImGui::EndMenu();
  }
  toggleItem("Enable Ableton Link", LayoutStateService::getService()->abletonBPMEnabled);
  ImGui::EndMenu();
}

void viewMenu(MainStageView &view) {
  if (!ImGui::BeginMenu("View")) return;
  LayoutStateService *layout = LayoutStateService::getService();
  toggleItem("Midi Connectivity Enabled", layout->midiEnabled);
  toggleItem("Animate Connection Flow", layout->flowEnabled);
  if (ImGui::MenuItem("Launch Welcome Screen")) {
    // Strands saved or renamed since the last showing appear too.
    view.welcomeView.recentStrands.refresh();
    layout->showWelcomeScreen = true;
  }
  ImGui::EndMenu();
}
} // namespace

void MainStageView::drawMenuBar() {
  // EndMenuBar may be called only when BeginMenuBar returned true, hence the early return.
  if (!ImGui::BeginMenuBar()) return;
  fileMenu(*this);
  editMenu();
  captureMenu();
  displayMenu();
  audioMenu();
  viewMenu(*this);
  // The view draws the feedback window right after the menu bar, so it appears in this same frame.
  if (ImGui::MenuItem("Send Feedback")) feedbackOpen = true;
  if (ImGui::MenuItem("ImGui Demo")) demoWindowShown = true;
  if (ImGui::MenuItem("Save Default Workspace")) ConfigService::getService()->saveConfig();
  if (ImGui::MenuItem("Load Default Workspace")) ConfigService::getService()->loadDefaultConfig();
  ImGui::EndMenuBar();
}
