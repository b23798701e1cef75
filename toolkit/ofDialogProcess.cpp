#include "ofDialogProcess.h"

#include "ofFileUtils.h"
#include "ofLog.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {
const char *const Module = "ofDialogProcess";

std::string startPath(const ofFileDialogRequest &request) {
  if (request.folder.empty()) return request.defaultName;
  std::string folder = request.folder;
  if (folder.back() != '/') folder += '/';
  return folder + request.defaultName;
}

// zenity's arguments; a folder given as "<folder>/" makes it start there.
std::vector<std::string> zenityArguments(const ofFileDialogRequest &request) {
  std::vector<std::string> args{"--file-selection"};
  if (request.kind == ofFileDialogRequest::Save) {
    args.push_back("--save");
    args.push_back("--confirm-overwrite");
  }
  if (request.kind == ofFileDialogRequest::Folder) args.push_back("--directory");
  std::string start = startPath(request);
  if (!start.empty()) args.push_back("--filename=" + start);
  if (!request.title.empty()) args.push_back("--title=" + request.title);
  return args;
}

std::vector<std::string> kdialogArguments(const ofFileDialogRequest &request) {
  const char *mode = request.kind == ofFileDialogRequest::Save   ? "--getsavefilename"
                     : request.kind == ofFileDialogRequest::Open ? "--getopenfilename"
                                                                 : "--getexistingdirectory";
  std::vector<std::string> args{mode, startPath(request)};
  if (!request.title.empty()) {
    args.push_back("--title");
    args.push_back(request.title);
  }
  return args;
}

// Starts the program with an argument vector (no shell, so names and titles are never
// interpreted) in a process group of its own, its output into a pipe whose reading end is
// returned; -1 when it cannot start.
int spawnDialog(const std::string &program, const std::vector<std::string> &args, pid_t &pid, int &spawnError) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    spawnError = errno;
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<char *> argv{const_cast<char *>(program.c_str())};
  for (const auto &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
  argv.push_back(nullptr);
  spawnError = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawnError != 0) {
    close(pipeFds[0]);
    return -1;
  }
  return pipeFds[0];
}

// What the program writes until it exits; not until end of file, which a child it left may
// put off for good. The program is left unreaped: its pid, and so its process group id, stays
// taken until the caller reaps it.
std::string outputUntilExit(int fd, pid_t pid) {
  fcntl(fd, F_SETFL, O_NONBLOCK);
  // Readable once the program exits; where the kernel offers none, the exit is looked for
  // every tenth of a second.
  int exitFd = int(syscall(SYS_pidfd_open, pid, 0));
  std::string output;
  bool reading = true;
  auto readAvailable = [&] {
    char buffer[4096];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n > 0) output.append(buffer, size_t(n));
      else if (n < 0 && errno == EINTR) continue;
      else {
        reading = n < 0 && errno == EAGAIN;
        return;
      }
    }
  };
  for (;;) {
    siginfo_t info{};
    int waited = waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT);
    if ((waited == 0 && info.si_pid == pid) || (waited < 0 && errno != EINTR)) break;
    pollfd events[2] = {{reading ? fd : -1, POLLIN, 0}, {exitFd, POLLIN, 0}};
    poll(events, 2, exitFd >= 0 ? -1 : 100);
    if (reading) readAvailable();
  }
  // Whatever it wrote before it exited is in the pipe by now.
  if (reading) readAvailable();
  if (exitFd >= 0) close(exitFd);
  close(fd);
  while (!output.empty() && (output.back() == '\n' || output.back() == '\r')) output.pop_back();
  return output;
}

ofFileDialogResult resultFor(const std::string &program, int status, const std::string &path) {
  ofFileDialogResult result;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && !path.empty()) {
    result.bSuccess = true;
    result.filePath = path;
    result.fileName = ofFilePath::getFileName(path);
  } else if (WIFEXITED(status) && WEXITSTATUS(status) == 1) {
    ofLogNotice(Module) << "dialog cancelled";
  } else {
    ofLogError(Module) << "dialog: " << program << " failed (status " << status << ")";
  }
  return result;
}
} // namespace

ofDialogProcess::ofDialogProcess(std::string program) : program(std::move(program)) {}

ofDialogProcess::~ofDialogProcess() {
  {
    std::unique_lock<std::mutex> lock(childMutex);
    // The whole group: what a wrapper started goes with it. A program that ignores SIGTERM gets
    // SIGKILL after a short grace, so quitting always ends.
    if (child > 0) kill(-child, SIGTERM);
    if (child > 0 && !childReaped.wait_for(lock, std::chrono::seconds(2), [this] { return child == 0; }))
      kill(-child, SIGKILL);
  }
  if (waiter.joinable()) waiter.join();
}

void ofDialogProcess::show(const ofFileDialogRequest &request, ofFileDialogAnswer answer) {
  // The previous dialog's thread has posted its answer by now and is ending.
  if (waiter.joinable()) waiter.join();
  struct Candidate {
    std::string program;
    std::vector<std::string> args;
  };
  std::vector<Candidate> candidates;
  if (!program.empty())
    candidates.push_back({program, zenityArguments(request)});
  else
    candidates = {{"zenity", zenityArguments(request)}, {"kdialog", kdialogArguments(request)}};

  for (const Candidate &candidate : candidates) {
    pid_t pid = 0;
    int spawnError = 0;
    int output = spawnDialog(candidate.program, candidate.args, pid, spawnError);
    if (output < 0) {
      if (spawnError != ENOENT && spawnError != EACCES)
        ofLogError(Module) << "dialog: couldn't start " << candidate.program << ": " << std::strerror(spawnError);
      continue;
    }
    {
      std::lock_guard<std::mutex> lock(childMutex);
      child = pid;
    }
    std::string name = candidate.program;
    waiter = std::thread([this, output, pid, name, answer = std::move(answer)] {
      std::string path = outputUntilExit(output, pid);
      int status = 0;
      {
        std::lock_guard<std::mutex> lock(childMutex);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        child = 0;
      }
      childReaped.notify_all();
      ofFileDialogResult result = resultFor(name, status, path);
      ofPostDialogAnswer([answer, result] { answer(result); });
    });
    return;
  }
  ofLogError(Module) << "\"" << request.title << "\" cannot be shown: no file dialog program found ("
                     << (program.empty() ? std::string("install zenity or kdialog") : program) << ")";
  answer({});
}
