#pragma once
#include "support/TempFolder.h"

#include <string>
#include <vector>

// Puts an xdg-open first on PATH that only notes the arguments of each start, for as long as
// the object lives. Each start's note appears whole or not at all.
class FakeFileManager {
public:
  FakeFileManager();
  ~FakeFileManager();
  // The arguments of each start of xdg-open so far, in the order they came, after waiting for at
  // least `expected` starts (xdg-open runs in the background).
  std::vector<std::vector<std::string>> starts(size_t expected = 1) const;
  // The same, all arguments in one list.
  std::vector<std::string> shownFolders(size_t expected = 1) const;

private:
  TempFolder folder;
  std::string previousPath;
};
