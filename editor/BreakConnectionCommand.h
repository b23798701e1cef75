#pragma once
#include "editor/Command.h"
#include "graph/Connection.h"

#include <memory>

// Removes one link; undo makes it anew (new id, same ends, type and slots).
class BreakConnectionCommand : public Command {
public:
  explicit BreakConnectionCommand(std::shared_ptr<Connection> connection);
  ~BreakConnectionCommand() override = default;
  void execute() override;
  void undo() override;

  // The link to break: the one given, then each remake of it.
  std::shared_ptr<Connection> connection;
  // Whether the latest run removed a link; false when the graph no longer had it.
  bool broken = false;
};
