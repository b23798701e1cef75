#pragma once
#include "graph/Connectable.h"
#include "node_editor/NodeEditor.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

// What starts a connection: a shader or a video source.
using ConnectionType = int;
enum : ConnectionType {
  ConnectionTypeShader = 0,
  ConnectionTypeSource = 1,
};

// The output slot that effects with a second output (Feedback and the mask makers) offer.
constexpr int auxOutputSlot = 10;

// A directed link from an output slot of one node to an input slot of a shader.
class Connection : public std::enable_shared_from_this<Connection> {
public:
  // Makes a fresh id; does not touch the two ends.
  Connection(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end, ConnectionType type,
             int outputSlot, int inputSlot);

  std::string id;
  std::shared_ptr<Connectable> start;
  std::shared_ptr<Connectable> end;
  ConnectionType type;
  int inputSlot;
  int outputSlot;
  // Set by the node canvas when it draws the link; invalid until then.
  ax::NodeEditor::LinkId linkId;

  // {"id", "start", "end", "type", "inputSlot", "outputSlot"}, the ends by their ids.
  nlohmann::json serialize();
};
