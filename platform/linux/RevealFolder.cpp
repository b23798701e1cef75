/*
 * Starts xdg-open by a search of PATH and reports only whether it started, not whether a window
 * appeared.
 */
#include "RevealFolder.h"

#include "ofLog.h"

#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char **environ;

bool revealFolder(const std::string &folder) {
  // argv needs writable characters, so both strings are copied with their ending null.
  std::vector<char> program{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
  std::vector<char> argument(folder.begin(), folder.end());
  argument.push_back('\0');
  char *argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // The error number is returned, not left in errno.
  int status = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (status != 0) {
    ofLogNotice("RevealFolder") << "Cannot show " << folder << ": xdg-open "
                                << (status == ENOENT ? "is not installed" : std::strerror(status));
    return false;
  }
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
