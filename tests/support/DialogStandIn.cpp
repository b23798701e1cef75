#include "support/DialogStandIn.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

DialogStandIn::DialogStandIn() {
  const std::string dir = "'" + files.path() + "'";
  std::string script = "#!/bin/sh\n"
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
