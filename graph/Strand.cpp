/*
 * Follows output links downstream to name a strand and to find a chain's end. Both walks remember
 * the nodes they passed, so a loop ends them.
 */
#include "graph/Strand.h"

#include "graph/Connection.h"

#include <functional>
#include <set>

std::string Strand::strandName(const std::vector<std::shared_ptr<Connectable>> &connectables) {
  std::string text;
  std::set<Connectable *> visited;
  std::function<void(Connectable *)> visit = [&](Connectable *node) {
    if (!node || !visited.insert(node).second) return;
    if (!text.empty()) text += "->";
    text += node->name();
    // Tested after the name is added, so names stay whole: 12 characters, "->" and 10 more give
    // 24, and the descent stops. Sibling branches still add their first name.
    if (text.size() > 20) return;
    for (auto &[slot, list] : node->outputs)
      for (auto &connection : list)
        if (connection) visit(connection->end.get());
  };
  for (auto &node : connectables)
    if (node && node->inputs.empty()) visit(node.get());
  return text;
}

std::shared_ptr<Connectable> Strand::chainEnd(std::shared_ptr<Connectable> node) {
  if (!node) return nullptr;
  std::set<Connectable *> seen{node.get()};
  while (true) {
    std::shared_ptr<Connectable> next;
    for (auto &[slot, connections] : node->outputs)
      if (!connections.empty() && connections.front()) {
        next = connections.front()->end;
        break;
      }
    // With links A to B and back to A, a walk from A returns B, the last node before the repeat.
    if (!next || !seen.insert(next.get()).second) return node;
    node = next;
  }
}
