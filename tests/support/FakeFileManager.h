#pragma once
#include "support/TempFolder.h"

#include <string>
#include <vector>

// Puts an xdg-open first on PATH that only notes its arguments, one per line, for as long as
// the object lives.
class FakeFileManager {
public:
  FakeFileManager();
  ~FakeFileManager();
  // The arguments xdg-open was started with so far, after waiting up to a few seconds for at
  // least `expected` of them (it runs in the background).
  std::vector<std::string> shownFolders(size_t expected = 1) const;

private:
  TempFolder folder;
  std::string previousPath;
};
