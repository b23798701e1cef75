#include "support/FakeFileManager.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

FakeFileManager::FakeFileManager() {
  const char *path = std::getenv("PATH");
  previousPath = path ? path : "/usr/bin:/bin";
  std::string script = folder.write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"" + folder.path() + "/shown\"\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  setenv("PATH", (folder.path() + "/bin:" + previousPath).c_str(), 1);
}

FakeFileManager::~FakeFileManager() { setenv("PATH", previousPath.c_str(), 1); }

std::vector<std::string> FakeFileManager::shownFolders(size_t expected) const {
  std::vector<std::string> lines;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  do {
    lines.clear();
    std::ifstream file(folder.path() + "/shown");
    for (std::string line; std::getline(file, line);) lines.push_back(line);
    if (lines.size() >= expected) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return lines;
}
