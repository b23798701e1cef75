#pragma once
#include "editor/Command.h"
#include "editor/NodeSnapshot.h"
#include "core/ShaderType.h"

#include <memory>
#include <vector>

class Shader;

// Adds a shader node and puts it between a node and everything that one output slot of that
// node feeds (or simply after the node when the slot feeds nothing): one step for both.
class InsertShaderCommand : public Command {
public:
  InsertShaderCommand(std::shared_ptr<Connectable> start, ShaderType shaderType, int outputSlot);
  ~InsertShaderCommand() override = default;
  void execute() override;
  void undo() override;

  std::shared_ptr<Connectable> start;
  ShaderType shaderType;
  int outputSlot;
  // Empty until the first run; empty after it too when the type has no class or start has
  // left the graph.
  std::shared_ptr<Shader> shader;

private:
  // The links that left start's output slot before the insertion.
  std::vector<std::shared_ptr<Connection>> replaced;
  NodeSnapshot snapshot;
  bool removed = false;
};
