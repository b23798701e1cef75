#include "views/MainStageView.h"

#include "core/ConfigService.h"
#include "core/LayoutStateService.h"
#include "audio/AudioSourceService.h"
#include "editor/CommandExecutor.h"
#include "editor/NodeLayoutView.h"
#include "graph/FeedbackSourceService.h"
#include "ofAppRunner.h"
#include "ofBaseApp.h"
#include "views/WorkspaceActions.h"

#include <imgui.h>

void MainStageView::keyPressed(int key) {
  if (key == OF_KEY_COMMAND) commandDown = true;
  if (key == OF_KEY_SHIFT) {
    if (!shiftDown) titleUnderFrameRate = ofGetWindowTitle();
    shiftDown = true;
    showFrameRate = true;
  }
}

// Shortcuts act on release. While a text field has the keyboard, its keys are the field's:
// Backspace, Space or Ctrl+Z typed into a search box leave the graph alone.
void MainStageView::keyReleased(int key) {
  bool typing = ImGui::GetCurrentContext() && ImGui::GetIO().WantTextInput;
  // Backspace deletes the canvas selection; the canvas itself leaves keys typed into a field alone.
  NodeLayoutView::getService()->keyReleased(key);
  if (key == OF_KEY_COMMAND) commandDown = false;
  if (key == OF_KEY_SHIFT) {
    shiftDown = false;
    showFrameRate = false;
    ofSetWindowTitle(titleUnderFrameRate);
  }
  if (typing) return;
  if (key == ' ') AudioSourceService::getService()->tapTempo.tap();
  if (commandDown && key >= OF_KEY_ESC && key <= 'z') {
    commandKey(key);
    return;
  }
  if (key == OF_KEY_ESC) LayoutStateService::getService()->showWelcomeScreen = false;
}

void MainStageView::commandKey(int key) {
  LayoutStateService *layout = LayoutStateService::getService();
  ConfigService *config = ConfigService::getService();
  CommandExecutor *commands = CommandExecutor::getService();
  switch (key) {
  case OF_KEY_ESC: layout->showWelcomeScreen = false; break;
  case 'b': layout->stageModeEnabled = !layout->stageModeEnabled; break;
  case 'c': commands->copy(NodeLayoutView::getService()->selectedConnectables); break;
  case 'k': FeedbackSourceService::getService()->resizeAll(); break;
  case 'n': WorkspaceActions::requestNewWorkspace(); break;
  case 'o': config->openWorkspaceDialog(); break;
  case 's':
    if (shiftDown)
      config->saveWorkspaceAs();
    else
      config->saveWorkspace();
    break;
  case 'v': commands->paste(); break;
  case 'y': commands->redo(); break;
  case 'z': commands->undo(); break;
  default: break;
  }
}
