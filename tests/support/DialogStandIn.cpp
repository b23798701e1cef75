/*
 * Writes a shell script that plays a file dialog and lets the test control it through a temporary
 * folder. The script records its arguments, then blocks on a named pipe until choose or cancel
 * writes two lines: an exit status and an answer. The test learns from the recorded files whether
 * the dialog was asked and which child it left.
 */
#include "support/DialogStandIn.h"

#include <fcntl.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

bool processRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The process name stands in parentheses and may itself contain spaces or ")", so the last one
  // counts. In "42 (a) b) S 1" the state letter S sits two characters after it.
  size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z' && line[end + 2] != 'X';
}

DialogStandIn::DialogStandIn(bool leavesChild) {
  // The answers come through a pipe the stand-in holds open: the program waits for the next one
  // in a blocking read, and ends when the stand-in is gone or after a minute.
  const std::string pipe = files.path() + "/answers";
  mkfifo(pipe.c_str(), 0600);
  answers = open(pipe.c_str(), O_RDWR | O_CLOEXEC);
  const std::string dir = "'" + files.path() + "'";
  std::string child = leavesChild ? "/bin/sleep 300 &\n"
                                    "echo $! >> " + dir + "/children\n"
                                  : "";
  // The arguments go to args.part and are then renamed, so asked() never sees a half-written file.
  // If the pipe ends before both lines arrive, the script exits with 5.
  std::string script = "#!/bin/sh\n" + child +
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + dir + "/args.part\n"
                       "/bin/mv " + dir + "/args.part " + dir + "/args\n"
                       "exec /usr/bin/timeout 60 /bin/sh -c '\n"
                       "  exec < \"$1\"\n"
                       "  IFS= read -r status && IFS= read -r answer || exit 5\n"
                       "  [ -n \"$answer\" ] && printf \"%s\\n\" \"$answer\"\n"
                       "  exit \"$status\"' sh " + dir + "/answers\n";
  for (const char *name : {"dialog", "zenity", "kdialog"})
    fs::permissions(files.write(name, script), fs::perms::owner_all);
}

// Closing the pipe gives a waiting script end of file. The folder is a member and outlives this
// body, so the list of children can still be read.
DialogStandIn::~DialogStandIn() {
  if (answers >= 0) close(answers);
  for (pid_t child : leftChildren())
    if (processRunning(child)) kill(child, SIGKILL);
}

std::string DialogStandIn::program() const { return files.path() + "/dialog"; }

void DialogStandIn::choose(const std::string &path) const { answer(path, 0); }

// The empty answer makes the script skip its printf, so the caller gets no output and exit status
// 1.
void DialogStandIn::cancel() const { answer("", 1); }

void DialogStandIn::answer(const std::string &path, int status) const {
  // One write of a few bytes: a pipe takes it whole, so the program reads all of it or nothing.
  std::string record = std::to_string(status) + "\n" + path + "\n";
  ssize_t written = write(answers, record.data(), record.size());
  (void)written;
}

bool DialogStandIn::asked() const { return fs::exists(files.path() + "/args"); }

std::string DialogStandIn::arguments() const {
  std::ifstream in(files.path() + "/args");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<pid_t> DialogStandIn::leftChildren() const {
  std::vector<pid_t> children;
  std::ifstream in(files.path() + "/children");
  for (pid_t child = 0; in >> child;) children.push_back(child);
  return children;
}

pid_t DialogStandIn::leftChild() const {
  std::vector<pid_t> children = leftChildren();
  // The script appends each child's id, so the last entry belongs to the latest dialog.
  return children.empty() ? 0 : children.back();
}

bool DialogStandIn::leftChildRunning() const {
  pid_t child = leftChild();
  return child > 0 && processRunning(child);
}
