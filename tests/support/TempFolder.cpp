/*
 * Gives a test its own folder on disk and, through TempHome, its own HOME, and undoes both at
 * destruction.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::string pattern = (fs::temp_directory_path() / "vestrel-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  folder = pattern;
}

TempFolder::~TempFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

std::string TempFolder::write(const std::string &name, const std::string &text) const {
  fs::path path = fs::path(folder) / name;
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

std::string TempFolder::read(const std::string &name) const {
  std::ifstream in(fs::path(folder) / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TempHome::TempHome() {
  if (const char *home = std::getenv("HOME")) {
    hadHome = true;
    // Copied, because setenv may invalidate the pointer from getenv.
    previousHome = home;
  }
  setenv("HOME", folder.path().c_str(), 1);
}

TempHome::~TempHome() {
  if (hadHome)
    setenv("HOME", previousHome.c_str(), 1);
  else
    unsetenv("HOME");
}
