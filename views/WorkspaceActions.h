#pragma once
#include <functional>

// The one "New workspace" action of the menu, the keys, the action bars and the welcome
// screen: asked first, then the canvas, the graph (with the sources' oscillators), the
// favourites and the undo history are cleared and the open workspace is closed, so a later
// save never overwrites the file of the workspace that was left.
namespace WorkspaceActions {
// Asks; runs newWorkspace and then afterwards (if any) once the user confirms.
void requestNewWorkspace(std::function<void()> afterwards = {});
void newWorkspace();
} // namespace WorkspaceActions
