#pragma once
#include "node_editor/NodeEditor.h"

#include <memory>
#include <string>

struct Node;

// The node canvas's record of one connection drawn in the current frame.
struct ShaderLink {
  ax::NodeEditor::LinkId id;
  std::shared_ptr<Node> endNode;
  std::shared_ptr<Node> startNode;
  int inputSlot = 0;
  int outputSlot = 0;
  std::string connectionId;
};
