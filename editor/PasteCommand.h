#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"

#include <memory>
#include <utility>
#include <vector>

// Pastes copies of the clipboard's nodes. Undo removes the copies; a redo registers the same
// copies again with their links.
class PasteCommand : public Command {
public:
  ~PasteCommand() override = default;
  void execute() override;
  void undo() override;

  // The copies made by the first run, in clipboard order.
  std::vector<std::shared_ptr<Connectable>> pasted;

private:
  // The copies that the latest undo took out of the graph, newest first, with what they lost.
  std::vector<std::pair<std::shared_ptr<Connectable>, NodeSnapshot>> removed;
  bool undone = false;
};
