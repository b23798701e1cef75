/*
 * Builds the pointer list over strings it owns, and an environment in which given variables
 * replace inherited ones.
 */
#include "support/SpawnList.h"

extern char **environ;

SpawnList::SpawnList(std::vector<std::string> list) : strings(std::move(list)) {
  for (auto &s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
}

SpawnList SpawnList::environmentWith(const std::vector<std::string> &variables) {
  std::vector<std::string> environment;
  for (char **e = environ; *e; e++) {
    std::string entry = *e;
    bool replaced = false;
    // The compared prefix keeps its '=', so "HOME=/x" replaces "HOME=/root" but leaves
    // "HOMEPAGE=y" alone.
    for (const auto &variable : variables)
      replaced = replaced || entry.rfind(variable.substr(0, variable.find('=') + 1), 0) == 0;
    if (!replaced) environment.push_back(entry);
  }
  environment.insert(environment.end(), variables.begin(), variables.end());
  return SpawnList(std::move(environment));
}
