#include "views/WorkspaceActions.h"

#include "app/ConfigService.h"
#include "editor/CommandExecutor.h"
#include "graph/ShaderChainerService.h"
#include "params/OscillationService.h"
#include "params/ParameterService.h"
#include "params/VideoSourceSettings.h"
#include "sources/VideoSource.h"
#include "sources/VideoSourceService.h"
#include "views/ConfirmationDialog.h"

namespace WorkspaceActions {

void requestNewWorkspace(std::function<void()> afterwards) {
  ConfirmationDialog::ask("New Workspace",
                          "Remove every node and connection and start an empty workspace? "
                          "Changes not saved to a workspace file are lost.",
                          "New Workspace", [afterwards] {
                            newWorkspace();
                            if (afterwards) afterwards();
                          });
}

void newWorkspace() {
  ShaderChainerService::getService()->clear();
  // The sources' oscillators leave with them; a registry-wide clear would also stop the
  // oscillators of the time Parameters, which belong to no node.
  for (auto &source : VideoSourceService::getService()->videoSources())
    OscillationService::getService()->removeOscillators(source->settings->parameters);
  VideoSourceService::getService()->clear();
  ParameterService::getService()->clearFavorites();
  CommandExecutor::getService()->clear();
  ConfigService::getService()->closeWorkspace();
}

} // namespace WorkspaceActions
