#pragma once
#include <string>
#include <vector>

// The null-ended list of C strings that posix_spawn takes as arguments or environment, owning
// its strings. Everything is made before the spawn, since a forked copy of a process whose other
// threads hold the allocator's lock cannot allocate.
class SpawnList {
public:
  explicit SpawnList(std::vector<std::string> strings);
  // This process's environment with the given "NAME=value" variables in place of its own.
  static SpawnList environmentWith(const std::vector<std::string> &variables);
  // Its pointers are into its own strings.
  SpawnList(const SpawnList &) = delete;
  SpawnList &operator=(const SpawnList &) = delete;
  char **data() { return pointers.data(); }

private:
  std::vector<std::string> strings;
  std::vector<char *> pointers;
};
