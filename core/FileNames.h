#pragma once
#include <string>

// True when a name typed by the user or received from outside can be used as one plain
// file name: not empty, no "/" or "\", not starting with "." (so no "..", no hidden files).
bool isPlainFileName(const std::string &name);
