/*
 * Starts the desktop's xdg-open on a folder or a file. Both public calls go through one spawn
 * helper and differ only in the verb its log line uses. The helper returns as soon as the child
 * exists, so true means that xdg-open was started, not that a window appeared.
 */
#include "platform/linux/FolderRevealer.h"

#include "ofLog.h"

#include <cstdlib>
#include <cstring>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace FolderRevealer {

bool available() {
  const char *path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::stringstream folders(path);
  std::string folder;
  // An empty entry, as in "/usr/bin::/bin", is skipped instead of being tried as "/xdg-open".
  while (std::getline(folders, folder, ':'))
    if (!folder.empty() && access((folder + "/xdg-open").c_str(), X_OK) == 0) return true;
  return false;
}

namespace {
bool spawnXdgOpen(const std::string &path, const char *what) {
  std::string program = "xdg-open";
  std::vector<char *> argv = {program.data(), const_cast<char *>(path.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp searches the PATH itself and returns the error number, so errno is not consulted.
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    ofLogNotice("FolderRevealer") << "Cannot " << what << " " << path << ": xdg-open "
                                  << (error == ENOENT ? "is not installed" : std::strerror(error));
    return false;
  }
  // Reaped in the background so the file manager's start never holds up the frame.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
}
} // namespace

bool showFolder(const std::string &path) { return spawnXdgOpen(path, "show"); }

bool openFile(const std::string &path) { return spawnXdgOpen(path, "open"); }

} // namespace FolderRevealer
