#pragma once
#include <string>

// Shows a folder in the desktop's file manager with xdg-open, started directly with the folder
// as its one argument: no shell ever sees the path, so no character of it can change what runs.
// Returns at once (the child is reaped in the background); false, after one log line, when
// xdg-open is missing or cannot be started.
bool revealFolder(const std::string &folder);
