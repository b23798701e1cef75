#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"

#include <memory>

class Shader;

// Removes a shader node with its links; undo registers the same object again and remakes its
// links (new ids, same ends and slots) and its oscillators, favourites and stage mark.
class RemoveShaderCommand : public Command {
public:
  explicit RemoveShaderCommand(std::shared_ptr<Shader> shader);
  ~RemoveShaderCommand() override = default;
  void execute() override;
  void undo() override;

  std::shared_ptr<Shader> shader;
  // Whether the latest run took the node out; false when it was not in the graph.
  bool removed = false;

private:
  NodeSnapshot snapshot;
};
