/*
 * Draws a node's pins between BeginPin and EndPin, telling PinIcon whether the slot is linked, and
 * returns the pin id for the caller to register.
 */
#include "editor/NodePins.h"

#include "editor/Node.h"
#include "graph/Connectable.h"
#include "widgets/CommonViews.h"

namespace CommonViews {

namespace ed = ax::NodeEditor;

ed::PinId NodeInputPin(const std::shared_ptr<Node> &node, int slot) {
  ed::PinId pin = node->inputs[slot];
  ed::BeginPin(pin, ed::PinKind::Input);
  // Uses find so that drawing adds no empty entry to inputs.
  auto input = node->connectable->inputs.find(slot);
  PinIcon(nullptr, input != node->connectable->inputs.end() && input->second != nullptr);
  ed::EndPin();
  return pin;
}

ed::PinId NodeOutputPin(const std::shared_ptr<Node> &node, int slot) {
  ed::PinId pin = node->outputs[slot];
  ed::BeginPin(pin, ed::PinKind::Output);
  PinIcon(nullptr, node->connectable->hasOutputAtSlot(slot));
  ed::EndPin();
  return pin;
}

} // namespace CommonViews
