#pragma once
#include <string>

// The checkout's folder and the built app's path. Only this pair's source carries them on its
// command line, so every other test object compiles the same in any checkout folder and the
// compiler cache can share it.
std::string sourceDir();
const char *appPath();
