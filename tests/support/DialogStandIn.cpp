#include "support/DialogStandIn.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Neither gone nor a zombie waiting for whoever adopted it.
bool processRunning(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z' && line[end + 2] != 'X';
}
} // namespace

DialogStandIn::DialogStandIn(bool leavesChild) {
  const std::string dir = "'" + files.path() + "'";
  std::string child = leavesChild ? "/bin/sleep 300 &\n"
                                    "echo $! >> " + dir + "/children\n"
                                  : "";
  std::string script = "#!/bin/sh\n" + child +
                       "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + dir + "/args.part\n"
                       "/bin/mv " + dir + "/args.part " + dir + "/args\n"
                       "i=0\n"
                       "while [ ! -e " + dir + "/answer ]; do\n"
                       "  i=$((i+1)); [ $i -gt 1200 ] && exit 5\n"
                       "  /bin/sleep 0.05\n"
                       "done\n"
                       "/bin/cat " + dir + "/answer\n"
                       "status=$(/bin/cat " + dir + "/status)\n"
                       "/bin/rm -f " + dir + "/answer\n"
                       "exit $status\n";
  for (const char *name : {"dialog", "zenity", "kdialog"})
    fs::permissions(files.write(name, script), fs::perms::owner_all);
}

DialogStandIn::~DialogStandIn() {
  for (pid_t child : leftChildren())
    if (processRunning(child)) kill(child, SIGKILL);
}

std::string DialogStandIn::program() const { return files.path() + "/dialog"; }

void DialogStandIn::choose(const std::string &path) const { answer(path + "\n", 0); }

void DialogStandIn::cancel() const { answer("", 1); }

void DialogStandIn::answer(const std::string &text, int status) const {
  files.write("status", std::to_string(status));
  // Whole or not at all: the program may look at any moment.
  fs::rename(files.write("answer.part", text), files.path() + "/answer");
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
  return children.empty() ? 0 : children.back();
}

bool DialogStandIn::leftChildRunning() const {
  pid_t child = leftChild();
  return child > 0 && processRunning(child);
}
