/*
 * Tests a name's characters only; an embedded NUL would truncate C paths.
 */
#include "core/FileNames.h"

bool isPlainFileName(const std::string &name) {
  if (name.empty() || name.front() == '.') return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}
