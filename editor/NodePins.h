#pragma once
#include "node_editor/NodeEditor.h"

#include <memory>

struct Node;

namespace CommonViews {

// Node pins, drawn inside a node; each returns the slot's pin id (an absent slot gets an
// invalid id entered).
ax::NodeEditor::PinId NodeInputPin(const std::shared_ptr<Node> &node, int slot);
ax::NodeEditor::PinId NodeOutputPin(const std::shared_ptr<Node> &node, int slot);

} // namespace CommonViews
