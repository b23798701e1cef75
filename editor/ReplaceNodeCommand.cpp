#include "editor/ReplaceNodeCommand.h"

void ReplaceNodeCommand::execute() {
  if (replacement) {
    if (undone && exchange(node, replacement)) undone = false;
    return;
  }
  if (!NodeSnapshot::inGraph(node)) return;
  auto taken = NodeSnapshot::take(node);
  replacement = replace();
  if (replacement) snapshot = std::move(taken);
}

void ReplaceNodeCommand::undo() {
  if (replacement && !undone && exchange(replacement, node)) undone = true;
}

bool ReplaceNodeCommand::exchange(const std::shared_ptr<Connectable> &out, const std::shared_ptr<Connectable> &in) {
  // A node that has already left the graph, or been replaced under its id, is not touched.
  if (!NodeSnapshot::inGraph(out)) return false;
  auto taken = NodeSnapshot::take(out);
  putBack(out, in);
  snapshot = std::move(taken);
  return true;
}
