#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"

#include <memory>

class Connectable;

// Swaps a node for a new one that takes over its place, its links and its output window. Undo
// puts the same old object back with its links (new ids, same ends and slots), its
// registrations and the window; a redo swaps the same new object in again. The kinds of node
// differ only in how their service swaps them.
class ReplaceNodeCommand : public Command {
public:
  void execute() override;
  void undo() override;

  // Empty until the first run; empty after it too when the new type has no class or the node
  // was not in the graph.
  std::shared_ptr<Connectable> replacement;

protected:
  explicit ReplaceNodeCommand(std::shared_ptr<Connectable> node) : node(std::move(node)) {}
  // The first swap, through the node's service: the new node, or null when there is none.
  virtual std::shared_ptr<Connectable> replace() = 0;
  // Puts in, with what it lost when it left (snapshot), in the place of out, which leaves.
  virtual void putBack(const std::shared_ptr<Connectable> &out, const std::shared_ptr<Connectable> &in) = 0;

  std::shared_ptr<Connectable> node;
  // What the node out of the graph lost when it left.
  NodeSnapshot snapshot;

private:
  // False when out is no longer in the graph.
  bool exchange(const std::shared_ptr<Connectable> &out, const std::shared_ptr<Connectable> &in);

  bool undone = false;
};
