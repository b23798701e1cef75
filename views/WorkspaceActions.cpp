/*
 * Empties the editor and closes the open workspace, either at once with newWorkspace() or after a
 * confirmation with requestNewWorkspace().
 */
#include "views/WorkspaceActions.h"

#include "core/ConfigService.h"
#include "editor/NodeLayoutView.h"
#include "widgets/ConfirmationDialog.h"

namespace WorkspaceActions {

void requestNewWorkspace(std::function<void()> afterwards) {
  ConfirmationDialog::ask("New Workspace",
                          "Remove every node and connection and start an empty workspace? "
                          "Changes not saved to a workspace file are lost.",
                          "New Workspace", [afterwards] {
                            // Runs when the user confirms, perhaps long after the request, so the
                            // lambda holds its own copy of afterwards.
                            newWorkspace();
                            if (afterwards) afterwards();
                          });
}

void newWorkspace() {
  NodeLayoutView::getService()->clear();
  ConfigService::getService()->closeWorkspace();
}

} // namespace WorkspaceActions
