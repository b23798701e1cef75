/*
 * Returns two paths that macros fix at compile time.
 */
#include "support/SourcePaths.h"

std::string sourceDir() { return VESTREL_SOURCE_DIR; }

const char *appPath() { return VESTREL_APP_PATH; }
