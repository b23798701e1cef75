#include "ofSystemUtils.h"

#include "ofFileUtils.h"
#include "ofLog.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
// Runs zenity with an argument vector (no shell, so names and titles are never interpreted)
// and returns what it printed; false when it is missing, cancelled or failed.
bool runZenity(const std::vector<std::string> &args, std::string &output) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    ofLogError("ofSystemUtils") << "dialog: pipe failed: " << std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);

  std::vector<char *> argv;
  argv.push_back(const_cast<char *>("zenity"));
  for (const auto &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);

  pid_t pid = 0;
  int spawnError = posix_spawnp(&pid, "zenity", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawnError != 0) {
    close(pipeFds[0]);
    ofLogError("ofSystemUtils") << "dialog: couldn't start zenity: " << std::strerror(spawnError);
    return false;
  }

  output.clear();
  char buffer[4096];
  for (;;) {
    ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n > 0) output.append(buffer, size_t(n));
    else if (n < 0 && errno == EINTR) continue;
    else break;
  }
  close(pipeFds[0]);

  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !output.empty()) return true;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 1)
    ofLogNotice("ofSystemUtils") << "dialog cancelled";
  else
    ofLogError("ofSystemUtils") << "dialog: zenity failed (status " << status << ")";
  return false;
}

ofFileDialogResult resultFor(bool chosen, const std::string &path) {
  ofFileDialogResult result;
  if (!chosen) return result;
  result.bSuccess = true;
  result.filePath = path;
  result.fileName = ofFilePath::getFileName(path);
  return result;
}

class ZenityDialogProvider : public ofDialogProvider {
public:
  ofFileDialogResult saveDialog(const std::string &defaultName, const std::string &message) override {
    std::string path;
    bool chosen = runZenity({"--file-selection", "--save", "--confirm-overwrite", "--filename=" + defaultName, "--title=" + message}, path);
    return resultFor(chosen, path);
  }

  ofFileDialogResult loadDialog(const std::string &windowTitle, bool folderSelection, const std::string &defaultPath) override {
    std::vector<std::string> args{"--file-selection"};
    if (!windowTitle.empty()) args.push_back("--title=" + windowTitle);
    if (folderSelection) args.push_back("--directory");
    if (!defaultPath.empty()) args.push_back("--filename=" + defaultPath);
    std::string path;
    bool chosen = runZenity(args, path);
    return resultFor(chosen, path);
  }
};

std::shared_ptr<ofDialogProvider> &provider() {
  static std::shared_ptr<ofDialogProvider> current = std::make_shared<ZenityDialogProvider>();
  return current;
}
} // namespace

void ofSetDialogProvider(std::shared_ptr<ofDialogProvider> newProvider) {
  provider() = newProvider ? std::move(newProvider) : std::make_shared<ZenityDialogProvider>();
}

ofFileDialogResult ofSystemSaveDialog(const std::string &defaultName, const std::string &message) {
  return provider()->saveDialog(defaultName, message);
}

ofFileDialogResult ofSystemLoadDialog(const std::string &windowTitle, bool folderSelection, const std::string &defaultPath) {
  return provider()->loadDialog(windowTitle, folderSelection, defaultPath);
}
