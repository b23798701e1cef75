#pragma once
#include <string>

// Shows a folder in the desktop's file manager, or opens a file, through xdg-open. The path travels as one
// argument of its own, never through a shell, so no character of it can run anything.
namespace FolderRevealer {

// Whether xdg-open is on the PATH.
bool available();
// Starts xdg-open on the folder without waiting for it (the child is reaped in the background);
// false, after one log line, when xdg-open is missing or cannot be started.
bool showFolder(const std::string &path);
// The same for a file, which opens in the desktop's default application for its kind.
bool openFile(const std::string &path);

} // namespace FolderRevealer
