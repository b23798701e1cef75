/*
 * Records xdg-open starts by placing a shell script ahead of the real one on PATH. Each start
 * leaves one file in starts/, one argument per line, and the readers poll that folder and then
 * parse the files. PATH belongs to the whole process, so the destructor puts the earlier value
 * back.
 */
#include "support/FakeFileManager.h"

#include "support/WaitUntil.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

FakeFileManager::FakeFileManager() {
  const char *path = std::getenv("PATH");
  previousPath = path ? path : "/usr/bin:/bin";
  // Written beside, then renamed into starts/ under the time it began: a reader never sees half.
  const std::string starts = "'" + folder.path() + "/starts'";
  std::string script = folder.write("bin/xdg-open", "#!/bin/sh\n"
                                                    "name=$(date +%s%N).$$\n"
                                                    "printf '%s\\n' \"$@\" > " + starts + "/.$name\n"
                                                    "mv " + starts + "/.$name " + starts + "/$name\n");
  fs::create_directories(folder.path() + "/starts");
  fs::permissions(script, fs::perms::owner_all);
  // The old PATH stays behind the new folder because the script itself needs date and mv from it.
  setenv("PATH", (folder.path() + "/bin:" + previousPath).c_str(), 1);
}

FakeFileManager::~FakeFileManager() { setenv("PATH", previousPath.c_str(), 1); }

std::vector<std::vector<std::string>> FakeFileManager::starts(size_t expected) const {
  std::vector<std::string> names;
  auto list = [&] {
    // The list is rebuilt at each poll, or earlier finds would be counted twice.
    names.clear();
    for (const auto &entry : fs::directory_iterator(folder.path() + "/starts")) {
      std::string name = entry.path().filename().string();
      if (name[0] != '.') names.push_back(name);
    }
    return names.size() >= expected;
  };
  waitUntil(list);
  // Names begin with the start time in nanoseconds, so name order is start order; the process id
  // after it keeps simultaneous starts apart.
  std::sort(names.begin(), names.end());
  std::vector<std::vector<std::string>> result;
  for (const auto &name : names) {
    std::ifstream file(folder.path() + "/starts/" + name);
    std::vector<std::string> arguments;
    for (std::string line; std::getline(file, line);) arguments.push_back(line);
    result.push_back(arguments);
  }
  return result;
}

std::vector<std::string> FakeFileManager::shownFolders(size_t expected) const {
  std::vector<std::string> all;
  for (const auto &arguments : starts(expected)) all.insert(all.end(), arguments.begin(), arguments.end());
  return all;
}
