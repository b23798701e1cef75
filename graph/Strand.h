#pragma once
#include <memory>
#include <string>
#include <vector>

class Connectable;
class Connection;

// A connected part of the graph, as gathered around one node.
struct Strand {
  std::vector<std::shared_ptr<Connection>> connections;
  std::vector<std::shared_ptr<Connectable>> connectables;
  std::string name;

  // "A->B->C": from each node without inputs, its chain downstream, cut after about 20 characters.
  static std::string strandName(const std::vector<std::shared_ptr<Connectable>> &connectables);
  // The end of the chain below node: down the first link of the lowest output slot until a node
  // without outputs (or one already passed, should the links loop).
  static std::shared_ptr<Connectable> chainEnd(std::shared_ptr<Connectable> node);
};
