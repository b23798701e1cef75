#pragma once
#include "editor/Command.h"
#include "graph/Connection.h"

#include <memory>

// Links an output slot of one node to an input slot of another. Every run makes a new
// connection; undo removes it and gives the input slot back the link that the run replaced.
class MakeConnectionCommand : public Command {
public:
  MakeConnectionCommand(std::shared_ptr<Connectable> start, std::shared_ptr<Connectable> end,
                        ConnectionType connectionType, int outputSlot, int inputSlot, bool save);
  ~MakeConnectionCommand() override = default;
  void execute() override;
  void undo() override;

  bool save;
  std::shared_ptr<Connectable> start;
  std::shared_ptr<Connectable> end;
  ConnectionType connectionType;
  int outputSlot;
  int inputSlot;
  // The connection of the latest run; null when it made none (an end left the graph, or the
  // link would close a loop).
  std::shared_ptr<Connection> connection;

private:
  // The link that held inputSlot on end before the latest run.
  std::shared_ptr<Connection> replaced;
};
