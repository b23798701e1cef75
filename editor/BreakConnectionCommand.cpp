/*
 * Looks up the live link before removing it and keeps each remake, so a redo breaks the current
 * link.
 */
#include "editor/BreakConnectionCommand.h"

#include "editor/NodeSnapshot.h"
#include "graph/ShaderChainerService.h"

BreakConnectionCommand::BreakConnectionCommand(std::shared_ptr<Connection> connection)
    : connection(std::move(connection)) {}

void BreakConnectionCommand::execute() {
  auto live = NodeSnapshot::liveLink(connection);
  broken = live != nullptr;
  if (!broken) return;
  connection = live;
  ShaderChainerService::getService()->removeConnection(live->id);
}

void BreakConnectionCommand::undo() {
  if (!broken) return;
  // If relinking fails, the old link stays held and broken is still reset.
  if (auto remade = NodeSnapshot::relink(connection, true)) connection = remade;
  broken = false;
}
