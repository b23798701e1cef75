/*
 * Makes one link between two nodes and takes it back: execute() notes the link that holds the
 * input slot, has the graph make the new one and keeps both, so that undo() can remove the one and
 * relink the other.
 */
#include "editor/MakeConnectionCommand.h"

#include "editor/NodeSnapshot.h"
#include "graph/ShaderChainerService.h"

MakeConnectionCommand::MakeConnectionCommand(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                                             ConnectionType connectionType, int outputSlot, int inputSlot, bool save)
    : save(save), start(std::move(start)), end(std::move(end)), connectionType(connectionType),
      outputSlot(outputSlot), inputSlot(inputSlot) {}

void MakeConnectionCommand::execute() {
  connection = nullptr;
  replaced = nullptr;
  if (!NodeSnapshot::inGraph(start) || !NodeSnapshot::inGraph(end)) return;
  auto occupied = end->inputs.find(inputSlot);
  auto previous = occupied != end->inputs.end() ? occupied->second : nullptr;
  connection =
      ShaderChainerService::getService()->makeConnection(start, end, connectionType, outputSlot, inputSlot, save);
  // A run that made no link leaves both fields null, so undo() has nothing to revert.
  if (connection) replaced = previous;
}

void MakeConnectionCommand::undo() {
  if (!connection) return;
  // An undo elsewhere may have remade this link under a new id.
  auto live = NodeSnapshot::liveLink(connection);
  ShaderChainerService::getService()->removeConnection(live ? live->id : connection->id);
  if (replaced) NodeSnapshot::relink(replaced, save);
}
