#pragma once
#include "graph/Connection.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Oscillator;
class Parameter;

// What taking a node out of the graph takes from it besides its place in the registry: its
// links, its registered oscillators with their on switches, its favourite parameters, its
// stage-mode mark. Taken just before a removal; given back once the same object is registered
// again.
class NodeSnapshot {
public:
  static NodeSnapshot take(const std::shared_ptr<Connectable> &node);
  // Links are made anew, only where both ends are still in the graph. Saves the configuration
  // afterwards when save is set.
  void restore(const std::shared_ptr<Connectable> &node, bool save);

  // Whether the node is the very object that its service holds under its id.
  static bool inGraph(const std::shared_ptr<Connectable> &node);
  // A new link with the former one's ends, type and slots, carrying no window or stage mark;
  // null when an end has left the graph.
  static std::shared_ptr<Connection> relink(const std::shared_ptr<Connection> &former, bool save);
  // The link of the graph that joins the former one's ends at the same slots (the former one
  // itself, or its remake by an undo); null when there is none.
  static std::shared_ptr<Connection> liveLink(const std::shared_ptr<Connection> &former);

  std::vector<std::shared_ptr<Connection>> connections;

private:
  std::vector<std::pair<std::shared_ptr<Oscillator>, bool>> oscillators;
  std::vector<std::shared_ptr<Parameter>> favorites;
  bool stageShader = false;
};
